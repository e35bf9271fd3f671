// The main window's right side: showing the current node (records, file names, a file's text or a
// hint), the grid's fill, sorting and mouse, the record selection and Copy Records.

#include <QFontMetrics>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStringList>

#include <algorithm>
#include <exception>
#include <limits>

#include "ado/recordset.h"
#include "automation/automation_error.h"
#include "automation/create_object.h"
#include "busy_pointer.h"
#include "cell_text.h"
#include "dbinterface/database_refusal.h"
#include "flexible_grid.h"
#include "frm_main.h"
#include "globals.h"
#include "records/file_handler.h"
#include "records/program_names.h"
#include "taskmeter/taskgauge.h"
#include "ui/message_box.h"
#include "ui/twips.h"

namespace qor::dbm {
namespace {

constexpr int kIdentifierColumnsWidth = 2000;  // twips, columns 0 and 1
constexpr int kLeastColumnWidth = 700;

ado::Connection& ConnectionOf(const datasource& node) {
  if (!node.ADOConnection) throw automation::PlatformError(automation::kObjectNotSet, kProjectSource);
  return *node.ADOConnection;
}

}  // namespace

void frmMain::ShowText(const QString& text) {
  DataSourceTextBox->setPlainText(text);
  DataSourceTextBox->show();
  RecordGrid->hide();
}

void frmMain::ShowGrid() {
  DataSourceTextBox->hide();
  RecordGrid->show();
}

void frmMain::ShowTextFile(const datasource& node) {
  std::string text;
  if (FileHandler::ReadTextFile(node.Folder, node.filename, text) != 0) {
    ui::MessageBox(this, "This file could not be read.", kProgramTitle, ui::MB_OK);
    text.clear();
  }
  ShowText(QString::fromStdString(text));
}

void frmMain::ShowDataSource(const std::string& key) {
  using namespace DataSourceType;
  BusyPointer busy(*this);
  try {
    if (key.empty()) {
      ShowText(QStringLiteral("(no data...)"));
    } else {
      MainModule::CurrentDataSource = FindDataSource(key);
      const auto node = MainModule::CurrentDataSource;
      if (!node) throw automation::PlatformError(automation::kObjectNotSet, kProjectSource);
      if (node->DataType >= Qor201Database && node->DataType <= Optics5UserDatabase) {
        ShowText(QStringLiteral("Select one of the recordsets."));
      } else if (node->DataType == TextFileFolder) {
        ShowFolderData();
        ShowGrid();
      } else if (node->DataType == PaneTextFile || node->DataType == ShadingTextFile) {
        ShowTextFile(*node);
      } else if (HasGridRows(node->DataType)) {
        ShowRecordSet(*node);
        ShowGrid();
      } else {
        DataSourceTextBox->hide();
        RecordGrid->hide();
      }
    }
  } catch (...) {
    // Nothing of an earlier show may stay on screen, or selected, under the node now current.
    RecordGrid->Reset({}, 0);
    Selection = RecordSelection();
    throw;
  }
  // Empty, and no longer holding the node it was made in.
  Selection = RecordSelection();
}

void frmMain::ShowDataSourceAndCommands(const std::string& key) {
  try {
    ShowDataSource(key);
  } catch (...) {
    UpdateCommands();
    throw;
  }
  UpdateCommands();
}

void frmMain::ShowAfterTask(const std::string& key, const std::string& summary) {
  std::exception_ptr notShown;
  try {
    ShowDataSourceAndCommands(key);
  } catch (...) {
    notShown = std::current_exception();
  }
  if (!summary.empty()) SetStatusText(summary);
  if (notShown) std::rethrow_exception(notShown);
}

// The node's table or stored query: its records fill the grid; without records the grid shows only
// the field names.
void frmMain::ShowRecordSet(const datasource& node) {
  auto records = std::make_shared<ado::Recordset>();
  ado::Connection& connection = ConnectionOf(node);
  NamingAHeldDatabase(connection, [&] {
    records->OpenTable(connection, node.DisplayRecordSetName, ado::CursorType::Static, ado::LockType::ReadOnly);
  });
  MainModule::CurrentRecordset = records;
  if (records->RecordCount() <= 0) {
    MainModule::CurrentRecordset.reset();
    QStringList header;
    for (int i = 0; i < records->GetFields().Count(); ++i)
      header << QString::fromStdString(records->GetFields().Name(i));
    RecordGrid->Reset(header, 0);
  } else {
    records->MoveFirst();
    ShowRecordSetData();
  }
}

void frmMain::ShowRecordSetData() {
  RunningTask task(*this);
  std::shared_ptr<tgxProject::TaskGauge> progress;
  const auto failure = TryStep([&] {
    progress = automation::CreateObject<tgxProject::TaskGauge>(tgxProject::kTaskGaugeClassId);
    progress->SetWindowStyle(tgxProject::tgxWindowStyle::WindowNoCancelButton);
    progress->SetWindowCaption("Status");
    progress->StartTask();
    progress->SetStatusText("Reading database...");
    progress->SetPercentage(0);
    SetStatusText("Reading database");
    if (const auto records = MainModule::CurrentRecordset) FillGrid(*records, *progress);
  });
  if (failure) ShowFillFailure(*failure);
  // The first identifier is the current cell and nothing is selected, as the record selection is
  // empty after a show.
  RecordGrid->SetCurrentCell(1, 0);
  SetStatusText("Ready");
  if (progress) TryStep([&] { progress->StopTask(); });  // after a failure it may not have started
}

void frmMain::FillGrid(ado::Recordset& records, tgxProject::TaskGauge& progress) {
  const std::int64_t count = records.RecordCount();
  if (count > std::numeric_limits<int>::max())
    throw automation::PlatformError(automation::kOverflow, kProjectSource);
  const ado::Fields& fields = records.GetFields();
  const int columns = fields.Count();
  QStringList header;
  for (int i = 0; i < columns; ++i) header << QString::fromStdString(fields.Name(i));
  RecordGrid->Reset(header, static_cast<int>(count));
  const QFontMetrics metrics(font());
  for (int i = 0; i < columns; ++i) {
    int width = metrics.horizontalAdvance(header[i] + QStringLiteral("nnn")) * ui::kTwipsPerPixel;
    if (i <= 1) width = kIdentifierColumnsWidth;
    RecordGrid->SetColWidth(i, std::max(width, kLeastColumnWidth));
  }
  RecordGrid->SetFixedCols(columns > 1 ? 1 : 0);

  // The bar shows whole percents: it is told of every new one, not of every record, since each update
  // repaints the progress window and lets the window events run.
  int percentShown = -1;
  records.MoveFirst();
  for (std::int64_t row = 1; row <= count; ++row) {
    const float percentage = static_cast<float>(row) / static_cast<float>(count) * 100.0f;
    if (static_cast<int>(percentage) != percentShown) {
      progress.SetPercentage(percentage);
      percentShown = static_cast<int>(percentage);
    }
    for (int column = 0; column < columns; ++column)
      RecordGrid->SetTextMatrix(static_cast<int>(row), column,
                                QString::fromStdString(CellText(fields.Item(column), column == 0)));
    if (row < count) records.MoveNext();
  }
  RecordGrid->FinishFill();
}

// A fill that failed shows nothing of what it had written.
void frmMain::ShowFillFailure(const CommandError& error) {
  RecordGrid->Reset({}, 0);
  ui::MessageBox(this, "Could not display data: " + ErrorNumberText(error.number) + "\n" + error.description,
                 kProgramTitle, ui::MB_OK);
}

void frmMain::ShowFolderData() {
  const auto& files = MainModule::CurrentDataSource->DataSources();
  RecordGrid->Reset({QStringLiteral("Filename")}, files.count());
  RecordGrid->SetColWidth(0, 2 * QFontMetrics(font()).horizontalAdvance(QStringLiteral("Filename")) *
                                 ui::kTwipsPerPixel);
  int row = 1;
  for (const auto& file : files) RecordGrid->SetTextMatrix(row++, 0, QString::fromStdString(file->filename));
  RecordGrid->FinishFill();
  RecordGrid->SetCurrentCell(1, 0);
}

void frmMain::SortRecords(std::int16_t order) {
  // The rows of the selected block are sorted: with one row selected, or only a cell current, there
  // is nothing to put in order, and the user learns what the sort needs.
  const auto block = RecordGrid->SelectedBlock();
  if (RecordGrid->Rows() > 2 && (!block || block->firstRow == block->lastRow)) {
    SayInStatusBar("To sort, select the column to sort by first: click its header.");
    return;
  }
  RecordGrid->Sort(order);
}

// Also while a task runs, which refuses commands: the selection is the grid's own, and a task works
// on a copy of it made at its start.
void frmMain::RecordGrid_SelChange() {
  if (const auto error = TryStep([this] { SelectGridRows(); })) ShowUnexpectedError(*error);
}

void frmMain::RecordGrid_DblClick(int) {
  RunCommand({[this] {
    if (nextHeaderSortOrder_ == 0) nextHeaderSortOrder_ = 1;
    SortRecords(nextHeaderSortOrder_);
    if (++nextHeaderSortOrder_ == 3) nextHeaderSortOrder_ = 1;
  }});
}

void frmMain::RecordGrid_RightButtonUp(int row, int column) {
  if (row == 0) {
    RunCommand({[&] {
      RecordGrid->selectColumn(column);  // the column under the mouse is the one to sort
      mnuEditSort->popup(QCursor::pos());
    }});
  } else if (row > 0 && column == 0) {
    RunCommand({[this] { mnuEdit->popup(QCursor::pos()); }});
  }
}

void frmMain::SelectGridRows() {
  const auto block = RecordGrid->SelectedBlock();
  if (block) {
    Selection.SetRecordsCount(block->lastRow - block->firstRow + 1);
    Selection.SetDataSourcePtr(MainModule::CurrentDataSource);
    for (int row = block->firstRow; row <= block->lastRow; ++row)
      Selection.SetSelectedRecordID(row - block->firstRow + 1, RecordGrid->TextMatrix(row, 0).toStdString());
  } else {
    Selection = RecordSelection();
  }
  UpdateCommands();
}

void frmMain::CopyRecords() {
  if (Selection.HasRecords())
    RecordClipboard = Selection.Clone();
  else
    ui::MessageBox(this, "No records selected. Please select one or more data records first.", kProductName,
                   ui::MB_OK | ui::MB_ICONERROR);
}

}  // namespace qor::dbm
