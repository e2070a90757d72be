// The members of PathManager and PathMan that keep the list of directory entries.
#include <algorithm>
#include <iterator>

#include "base/paths/path_manager.h"
#include "base/paths/search.h"
#include "base/rounding.h"
#include "platform/ascii.h"
#include "platform/path.h"

namespace {

// Translates a file system entry into DOS terms. A leading dot stands for the hidden attribute,
// and an entry with none of the three properties keeps the attributes of a new record.
DirEntry record_of(const platform::DirectoryEntry& found) {
    DirEntry record;
    record.name = found.name;
    record.directory = PathManager::GetPath(found.path, 0);
    record.size = base::to_int(static_cast<double>(found.size));
    if (found.is_read_only) record.attribute |= dos::kReadOnly;
    if (found.name.starts_with('.')) record.attribute |= dos::kHidden;
    if (found.is_directory) record.attribute |= dos::kDirectory;
    return record;
}

}  // namespace

PathManager::PathManager() = default;

// Blanks go first so that a separator in front of them is found too. Dir puts its own slash
// between directory and pattern.
PathManager::PathManager(const std::string& base_directory)
    : base_directory_(base::without_separator(platform::trim_space(base_directory))) {}

PathManager::PathManager(const PathManager& other) {
    *this = other;
}

// The nodes point at each other, so copying them as they are would leave links into the other
// list. Adding them one by one builds new links.
PathManager& PathManager::operator=(const PathManager& other) {
    // Clearing the list below would otherwise destroy the nodes about to be copied.
    if (this == &other) return *this;
    base_directory_ = other.base_directory_;
    nodes_.clear();
    current_ = nullptr;
    for (const ListEntry& node : other.nodes_) {
        add_to_list(node);
        // The source is already sorted and equal names go behind each other, so the node just
        // added is the last one.
        if (&node == other.current_) current_ = &nodes_.back();
    }
    return *this;
}

PathManager::~PathManager() = default;

void PathManager::add_to_list(const ListEntry& node) {
    // Searches deliver their matches in order, so the place is looked for from the end.
    const std::string key = platform::to_upper(node.entry.name);
    // Comparing with <= puts a repeated name behind those already listed.
    const auto previous = std::find_if(nodes_.rbegin(), nodes_.rend(), [&](const ListEntry& listed) {
        return platform::to_upper(listed.entry.name) <= key;
    });
    // The base of a reverse iterator is the element after the one it denotes, or the beginning
    // when no name sorts before the new one.
    const auto following = previous.base();
    const auto added = nodes_.insert(following, node);
    added->next = following != nodes_.end() ? &*following : nullptr;
    if (added != nodes_.begin()) std::prev(added)->next = &*added;
}

void PathManager::delete_from_list(const ListEntry* node) {
    if (node == nullptr) return;
    // The link has to be bridged while the node still exists, since its successor is read from it.
    if (ListEntry* previous = before(node)) previous->next = node->next;
    // With no current entry, DirNext and DirPrev give null until DirFirst or DirLast sets one
    // again.
    if (current_ == node) current_ = nullptr;
    nodes_.remove_if([&](const ListEntry& listed) { return &listed == node; });
}

// The nodes link only forwards, so this searches from the front. A null argument would match the
// last node, whose next is null; both callers pass a real one.
ListEntry* PathManager::before(const ListEntry* node) {
    const auto found =
        std::find_if(nodes_.begin(), nodes_.end(), [&](const ListEntry& listed) { return listed.next == node; });
    return found != nodes_.end() ? &*found : nullptr;
}

// A null node leaves the current entry alone. Stepping past the end therefore stays on the last
// entry, and DirPrev then gives the one before it.
const DirEntry* PathManager::move_to(ListEntry* node) {
    if (node == nullptr) return nullptr;
    current_ = node;
    return &node->entry;
}

// Matches join what is already listed, so repeated calls accumulate and the result counts only the
// new ones.
int PathManager::Dir(const std::string& pattern, int, int) {
    const auto matches = base::search(base_directory_ + "/" + pattern);
    for (const platform::DirectoryEntry& found : matches) add_to_list(ListEntry(record_of(found)));
    return static_cast<int>(matches.size());
}

int PathMan::Dir(const std::string& pattern, char attribute_mask, int include_plain, int skip_empty, int) {
    const int listed_before = DirNFiles();
    for (const platform::DirectoryEntry& found : base::search(pattern)) {
        const ListEntry node(record_of(found));
        // An entry without attributes depends on include_plain alone; any other needs one bit in
        // common with the mask. A read-only file is therefore not plain and is left out when the
        // mask lacks that bit.
        const bool wanted =
            node.entry.attribute == 0 ? include_plain != 0 : (node.entry.attribute & attribute_mask) != 0;
        if (wanted && (skip_empty == 0 || found.size > 0)) add_to_list(node);
    }
    return DirNFiles() - listed_before;
}

const DirEntry* PathManager::DirFirst() {
    return nodes_.empty() ? nullptr : move_to(&nodes_.front());
}

const DirEntry* PathManager::DirLast() {
    return nodes_.empty() ? nullptr : move_to(&nodes_.back());
}

const DirEntry* PathManager::DirNext() {
    return current_ != nullptr ? move_to(current_->next) : nullptr;
}

const DirEntry* PathManager::DirPrev() {
    return current_ != nullptr ? move_to(before(current_)) : nullptr;
}

std::string PathManager::DirGetFname() const {
    return current_ != nullptr ? current_->entry.name : "";
}

std::string PathManager::DirGetPathName(int with_separator) const {
    if (current_ == nullptr) return {};
    return current_->entry.directory + (with_separator != 0 ? "/" : "");
}

unsigned short PathManager::DirGetMark() const {
    return current_ != nullptr ? current_->entry.mark : 0;
}

void PathManager::DirSetMark(unsigned short bits) {
    if (current_ != nullptr) current_->entry.mark |= bits;
}

void PathManager::DirResetMark(unsigned short bits) {
    // The complement is computed as an int, and the cast brings it back to the 16 bits of the
    // mark.
    if (current_ != nullptr) current_->entry.mark &= static_cast<std::uint16_t>(~bits);
}

int PathManager::DirNFiles() const {
    return static_cast<int>(nodes_.size());
}

// Removes only the first entry with that name and moves the current entry as it searches: none is
// current after a removal, and the last one is when the name was not found. Both cases return 0;
// -1 means an empty list.
int PathManager::DirRemove(const std::string& name, int) {
    const DirEntry* record = DirFirst();
    if (record == nullptr) return -1;
    while (record != nullptr && !platform::equal_ignoring_case(record->name, name)) record = DirNext();
    if (record != nullptr) delete_from_list(current_);
    return 0;
}
