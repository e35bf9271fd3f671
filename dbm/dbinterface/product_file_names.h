#pragma once
// The FileNames of the glazing products of an IGDB file or an Optics5 user database. A FileName names
// one product: the grid shows a product by it and the reader finds a product by it, both without
// regard to letter case. A database with two products of one FileName (equal, or differing only in
// case) is damaged: the second product would be read with the first one's data, so neither is copied.

#include <cstddef>
#include <string>
#include <vector>

#include "ado/connection.h"

namespace qor::dbm {

// The FileNames, as stored and in table order, of the products that the file name names. These reads
// name a database that another program holds beyond the wait.
std::vector<std::string> ProductsOfFileName(ado::Connection& connection, const std::string& fileName);

// Every FileName that more than one product has: for each, the products' FileNames as stored, in
// table order; the groups in order of their first product.
std::vector<std::vector<std::string>> FileNamesOfSeveralProducts(ado::Connection& connection);

// "The database PATH is damaged: it holds 2 products of one FileName, mix.dat and MIX.DAT, where a
// FileName names one product. None of them is copied."
std::string SeveralProductsText(const std::string& database, const std::vector<std::string>& fileNames);

// The same for every such FileName of the database, at most kShownFileNames of them named:
// "The database PATH is damaged: it holds products of one FileName, where a FileName names one
// product: mix.dat and MIX.DAT; a.dat and a.dat. None of them is copied."
inline constexpr std::size_t kShownFileNames = 10;
std::string SeveralProductsText(const std::string& database, const std::vector<std::vector<std::string>>& groups);

}  // namespace qor::dbm
