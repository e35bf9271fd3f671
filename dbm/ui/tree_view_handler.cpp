#include "tree_view_handler.h"

#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "data_source.h"
#include "records/text_utility.h"

namespace qor::dbm::TreeViewHandler {
namespace {

constexpr int kKeyRole = Qt::UserRole;

}  // namespace

void InitTreeView(QTreeWidget& tree) {
  tree.setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree.setHeaderHidden(true);
  tree.setRootIsDecorated(true);
  tree.setExpandsOnDoubleClick(false);  // a double click opens the File menu
  tree.setAnimated(false);
  tree.setColumnCount(1);
  tree.setSelectionMode(QAbstractItemView::SingleSelection);
  // Labels too long for the tree keep their ends: two folders whose paths begin alike differ there,
  // and a folder's own name is the end of its path.
  tree.setTextElideMode(Qt::ElideLeft);
}

void FillTreeView(QTreeWidget& tree, const DataSources& collection) {
  const QSignalBlocker programsOwnChange(tree);
  tree.clear();
  if (collection.count() > 0) AddTreeNodes(tree, nullptr, collection);
}

void AddTreeNodes(QTreeWidget& tree, QTreeWidgetItem* parent, const DataSources& collection) {
  for (const auto& node : collection) {
    // A name with a line break stays on its one line.
    const QString label = QString::fromStdString(Utility::VisibleText(node->text));
    auto* item = new QTreeWidgetItem(QStringList(label));
    item->setToolTip(0, label);  // the whole label, however narrow the tree
    item->setData(0, kKeyRole, QString::fromStdString(node->key));
    if (parent)
      parent->addChild(item);
    else
      tree.addTopLevelItem(item);
    if (node->DataSources().count() > 0) AddTreeNodes(tree, item, node->DataSources());
  }
}

std::string NodeKey(const QTreeWidgetItem* item) {
  return item ? item->data(0, kKeyRole).toString().toStdString() : std::string();
}

QTreeWidgetItem* FindTreeNode(QTreeWidget& tree, const std::string& key) {
  const QString wanted = QString::fromStdString(key);
  for (QTreeWidgetItemIterator it(&tree); *it; ++it)
    if ((*it)->data(0, kKeyRole).toString() == wanted) return *it;
  return nullptr;
}

bool SelectTreeNode(QTreeWidget& tree, const std::string& key) {
  QTreeWidgetItem* item = FindTreeNode(tree, key);
  if (!item) return false;
  const QSignalBlocker programsOwnChange(tree);
  tree.setCurrentItem(item);
  tree.scrollToItem(item);
  return true;
}

}  // namespace qor::dbm::TreeViewHandler
