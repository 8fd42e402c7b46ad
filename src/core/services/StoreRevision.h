#pragma once

#include <functional>
#include <memory>

/// Counts the changes of a local store, so that the answer to a load made before the last
/// change can be told apart and dropped: the rows that load read are gone, and acting on
/// its answer would store a second copy. Snapshots hold the count weakly, so an answer
/// that outlives the store's service finds it gone.
class StoreRevision
{
public:
    void changed() { ++*m_count; }

    /// True as long as the store has not changed since this call and is still there.
    std::function<bool()> snapshot() const
    {
        return [count = std::weak_ptr<const int>(m_count), atStart = *m_count] {
            const std::shared_ptr<const int> now = count.lock();
            return now && *now == atStart;
        };
    }

private:
    std::shared_ptr<int> m_count = std::make_shared<int>(0);
};
