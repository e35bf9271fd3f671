#pragma once
// The tree view of the data sources: one tree-view item per node, carrying the node's key and label,
// always rebuilt whole from the node collections. The changes made here are the program's: the tree
// view tells nothing of them (no signal), and whoever makes them shows the node itself.

#include <string>

class QTreeWidget;
class QTreeWidgetItem;

namespace qor::dbm {

class DataSources;

namespace TreeViewHandler {

// The tree view's set-up: labels are never edited, lines and buttons at the root, no header; a label
// too long for the tree is cut at its start, and its tool tip is the whole label.
void InitTreeView(QTreeWidget& tree);

// Removes every item, then adds the collection's nodes and their children, all collapsed.
void FillTreeView(QTreeWidget& tree, const DataSources& collection);

// Adds the collection's nodes, in order, under parent (at the top level when null), and recursively
// their children.
void AddTreeNodes(QTreeWidget& tree, QTreeWidgetItem* parent, const DataSources& collection);

// The key of an item; "" for none.
std::string NodeKey(const QTreeWidgetItem* item);

// The item with that key, or null.
QTreeWidgetItem* FindTreeNode(QTreeWidget& tree, const std::string& key);

// Makes the item with that key the selected one and scrolls it into view; false when there is none.
bool SelectTreeNode(QTreeWidget& tree, const std::string& key);

}  // namespace TreeViewHandler
}  // namespace qor::dbm
