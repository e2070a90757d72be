#pragma once

#include <cstdint>
#include <string>

#include "platform/export.h"

/// A namespace of its own, because <dirent.h> has a `dirent` too.
namespace dos {

/// Attribute bits. An ordinary file has none.
inline constexpr std::uint8_t kReadOnly = 0x01;
inline constexpr std::uint8_t kHidden = 0x02;  ///< the name begins with a dot
inline constexpr std::uint8_t kDirectory = 0x10;

/// The record of the MS-DOS file search.
struct [[gnu::packed]] dirent {
    char reserved[21];
    std::uint8_t attribute;
    std::uint16_t time;
    std::uint16_t date;
    std::int32_t size;
    char name[13];
};
static_assert(sizeof(dirent) == 43);

}  // namespace dos

/// A file or folder in the list of a PathManager.
struct DirEntry {
    std::string name;
    std::string directory;   ///< without a separator at its end
    std::int32_t size = 0;   ///< bytes, stopping at 2^31 - 1; 0 for a folder
    std::uint16_t time = 0;  ///< packed as in MS-DOS; the searches leave time and date 0
    std::uint16_t date = 0;
    std::uint8_t attribute = 0;
    std::uint16_t mark = 0;  ///< the caller's own bits
};

/// A node of that list.
class PELLANOR_EXPORT ListEntry {
public:
    ListEntry(const dos::dirent* found, const std::string& directory);
    explicit ListEntry(DirEntry record);
    ListEntry(const ListEntry& other);
    ListEntry& operator=(const ListEntry& other);
    virtual ~ListEntry();

    DirEntry entry;
    ListEntry* next = nullptr;  ///< not owned
};
