#include "engine/debug/LogRing.hpp"

namespace engine {
namespace {

// A slot that grew past this for one long line does not keep that memory for short ones.
constexpr size_t kKeptSlotBytes = 1024;

}  // namespace

LogRing::LogRing(size_t capacity) : slots_(capacity == 0 ? 1 : capacity) {
    for (LogEntry& slot : slots_) {
        slot.level = LogLevel::Info;
    }
}

void LogRing::Push(const LogEntry& entry) {
    LogEntry* slot = nullptr;
    if (size_ < slots_.size()) {
        slot = &slots_[(head_ + size_) % slots_.size()];
        ++size_;
    } else {
        slot = &slots_[head_];
        --counts_[static_cast<size_t>(slot->level)];
        head_ = (head_ + 1) % slots_.size();
    }
    if (slot->message.capacity() > kKeptSlotBytes && entry.message.size() <= kKeptSlotBytes) {
        std::string().swap(slot->message);
    }
    slot->message.assign(entry.message);
    slot->level = entry.level;
    ++counts_[static_cast<size_t>(entry.level)];
    ++appended_;
}

void LogRing::Clear() {
    head_ = 0;
    size_ = 0;
    appended_ = 0;
    counts_ = {};
}

}  // namespace engine
