/*
 * Finds glazing products whose FileNames agree apart from letter case, and words the message that
 * refuses them. Both lookups read the whole GlazingProperties table through FileNames: one filters
 * it by a given name, the other sorts indices into it and cuts them into groups. The two text
 * functions read nothing and work on lists such as the lookups return.
 */
#include "dbinterface/product_file_names.h"

#include <algorithm>
#include <numeric>

#include "ado/recordset.h"
#include "dbinterface/database_refusal.h"
#include "dbinterface/source_row.h"
#include "records/text_utility.h"

namespace qor::dbm {
namespace {

constexpr char kNamesOneProduct[] = ", where a FileName names one product";
constexpr char kNoneCopied[] = " None of them is copied.";

std::vector<std::string> FileNames(ado::Connection& connection) {
  // Opening and stepping through the rows both happen inside the wrapper, so a failure at either
  // point passes through it.
  return NamingAHeldDatabase(connection, [&] {
    ado::Recordset rows;
    rows.Open(connection, "SELECT GlazingID, FileName FROM GlazingProperties;");
    const SourceRow row(rows.GetFields(), connection, "GlazingProperties", {"GlazingID"});
    std::vector<std::string> names;
    for (; !rows.Eof(); rows.MoveNext()) names.push_back(row.String("FileName"));
    return names;
  });
}

// "a, b and c"
std::string Listed(const std::vector<std::string>& names) {
  // A single name gets no separator. Of two names the second is already the last, so it gets the
  // "and" and no comma appears.
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

std::string Damaged(const std::string& database) { return "The database " + database + " is damaged: it holds "; }

}  // namespace

std::vector<std::string> ProductsOfFileName(ado::Connection& connection, const std::string& fileName) {
  std::vector<std::string> names = FileNames(connection);
  std::erase_if(names, [&](const std::string& name) { return !Utility::SameText(name, fileName); });
  return names;
}

std::vector<std::vector<std::string>> FileNamesOfSeveralProducts(ado::Connection& connection) {
  const std::vector<std::string> names = FileNames(connection);
  // In the order of their lower-case letters, names that are the same letter case aside stand together.
  std::vector<std::string> lower;
  for (const std::string& name : names) lower.push_back(Utility::LowerAscii(name));
  std::vector<std::size_t> order(names.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Indices are sorted, not names, so the table order stays known; stability keeps it among equal
  // names. MIX.DAT, a.dat, mix.dat at 0, 1, 2 give the order 1, 0, 2.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return lower[a] < lower[b]; });

  std::vector<std::vector<std::size_t>> groups;
  for (std::size_t k = 0; k < order.size();) {
    std::size_t end = k + 1;
    while (end < order.size() && Utility::SameText(names[order[k]], names[order[end]])) ++end;
    // The run is k up to but not including end. In the example a.dat stands alone and is left out,
    // and 0, 2 become a group.
    if (end - k > 1) groups.emplace_back(order.begin() + static_cast<std::ptrdiff_t>(k),
                                         order.begin() + static_cast<std::ptrdiff_t>(end));
    k = end;
  }
  // The groups arrive in alphabetical order. Each front is the group's smallest index, its first
  // product in the table, so sorting by it restores table order.
  std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.front() < b.front(); });
  std::vector<std::vector<std::string>> named;
  for (const auto& group : groups) {
    std::vector<std::string> fileNames;
    for (std::size_t index : group) fileNames.push_back(names[index]);
    named.push_back(std::move(fileNames));
  }
  return named;
}

std::string SeveralProductsText(const std::string& database, const std::vector<std::string>& fileNames) {
  return Damaged(database) + std::to_string(fileNames.size()) + " products of one FileName, " + Listed(fileNames) +
         kNamesOneProduct + "." + kNoneCopied;
}

std::string SeveralProductsText(const std::string& database, const std::vector<std::vector<std::string>>& groups) {
  std::string text = Damaged(database) + "products of one FileName" + kNamesOneProduct + ": ";
  // Twelve groups give ten listed ones and then "; and 2 more".
  const std::size_t shown = std::min(groups.size(), kShownFileNames);
  for (std::size_t i = 0; i < shown; ++i) text += (i > 0 ? "; " : "") + Listed(groups[i]);
  if (groups.size() > shown) text += "; and " + std::to_string(groups.size() - shown) + " more";
  return text + "." + kNoneCopied;
}

}  // namespace qor::dbm
