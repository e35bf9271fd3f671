#pragma once
// How the open dialogs list a folder: by the names and kinds of its entries alone, and only while the
// dialog is shown. Qt's own icon provider tells the type of a file whose name it does not know by
// reading the file's first bytes, and the dialog's folder model asks it again whenever the folder
// changes. Opening and closing a file of a database that a connection of this program has open (its
// "-wal" or "-shm" beside it, while a paste writes them) drops every lock the program holds on that
// file, since POSIX record locks belong to the process, not to the descriptor: another program then
// takes the database for free and rebuilds its shared memory under the connection.

class QFileDialog;

namespace qor::dbm {

// The dialog draws itself (the desktop's own dialog would read the files it lists) and lists its
// folders with icons and types from the names alone; its folder model watches the folder only while
// the dialog is shown and reads it afresh when it is shown again.
void ListByNamesOnly(QFileDialog& dialog);

}  // namespace qor::dbm
