/*
 * Builds the nodes of a directory list from a DOS search record or from a finished entry.
 */
#include "base/paths/list_entry.h"

#include <algorithm>
#include <iterator>
#include <utility>

ListEntry::ListEntry(const dos::dirent* found, const std::string& directory) {
    entry.directory = directory;
    // Without a record, the entry holds just its directory.
    if (found == nullptr) return;
    // A name that fills the whole array has no final zero, so the copy stops at the end of the
    // array too.
    entry.name.assign(std::begin(found->name), std::find(std::begin(found->name), std::end(found->name), '\0'));
    entry.size = found->size;
    entry.time = found->time;
    entry.date = found->date;
    entry.attribute = found->attribute;
}

ListEntry::ListEntry(DirEntry record) : entry(std::move(record)) {}
// The copy takes over next as well, so it still points to the source's successor.
ListEntry::ListEntry(const ListEntry& other) = default;
ListEntry& ListEntry::operator=(const ListEntry& other) = default;
ListEntry::~ListEntry() = default;
