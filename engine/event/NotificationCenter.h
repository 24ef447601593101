#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ox {

class Ref;

// Named notices: observers register a call-back under a name and are called, in order of registration, when a
// notice of that name is posted. An observer removed while a notice is delivered gets no further calls.
class NotificationCenter final {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();
    static void destroyInstance();

    void addObserver(const void* observer, const std::string& name, Callback callback);
    void removeObserver(const void* observer, const std::string& name);
    // Removes every registration of the observer; returns how many.
    int removeAllObservers(const void* observer);
    void postNotification(const std::string& name, Ref* object = nullptr);
    size_t observerCount(const std::string& name) const;

    // Every posted name, for tests and the runner.
    const std::vector<std::string>& postedNames() const { return m_posted; }

private:
    NotificationCenter() = default;
    struct Entry {
        const void* observer;
        std::string name;
        Callback callback;
        unsigned long long id;
        bool dead = false;
    };
    std::vector<Entry> m_entries;
    std::vector<std::string> m_posted;
    unsigned long long m_nextId = 0;
    int m_posting = 0;
};

}  // namespace ox
