#pragma once

#include <memory>
#include <string_view>

#include "platform/ascii.h"
#include "platform/export.h"

/// Walks the names of the files that a run produced.
class PELLANOR_EXPORT FileProvider {
public:
    FileProvider();
    FileProvider(const FileProvider& other);
    FileProvider& operator=(const FileProvider& other);
    virtual ~FileProvider();

    /// Null when there are no names.
    virtual const char* first() = 0;
    /// Null after the last name.
    virtual const char* next() = 0;
};

/// The list that the host creates and the decoders add to, newest name first. Both sides compile it, so its members
/// are a plain linked list whose layout does not depend on the standard library.
class FProv : public FileProvider {
public:
    FProv() = default;
    FProv(const FProv&) = delete;
    FProv& operator=(const FProv&) = delete;
    ~FProv() override { init(); }

    /// Empties the list.
    void init() {
        while (head_) head_ = std::move(head_->next);
        cursor_ = 0;
    }

    void add(std::string_view name) {
        auto node = std::make_unique<Node>();
        node->text = std::make_unique<char[]>(name.size() + 1);
        name.copy(node->text.get(), name.size());
        node->next = std::move(head_);
        head_ = std::move(node);
    }

    /// Removes the newest name that equals `name`, ignoring letter case.
    void remove(std::string_view name) {
        std::unique_ptr<Node>* link = &head_;
        while (*link && !platform::equal_ignoring_case((*link)->text.get(), name)) link = &(*link)->next;
        if (*link) *link = std::move((*link)->next);
    }

    /// Visits every name without moving the host's cursor.
    template <class Visitor>
    void for_each(Visitor visit) const {
        for (const Node* node = head_.get(); node != nullptr; node = node->next.get()) visit(node->text.get());
    }

    const char* first() override {
        cursor_ = 0;
        return next();
    }

    const char* next() override {
        const Node* node = head_.get();
        for (int i = 0; i < cursor_ && node != nullptr; ++i) node = node->next.get();
        if (node == nullptr) return nullptr;
        ++cursor_;
        return node->text.get();
    }

private:
    struct Node {
        std::unique_ptr<char[]> text;
        std::unique_ptr<Node> next;
    };

    std::unique_ptr<Node> head_;
    int cursor_ = 0;  ///< position of the name that `next` gives
};
