#pragma once

#include <functional>
#include <memory>

/// A singleton of the context, built on its first request and kept for the whole run.
/// Held through a shared pointer so that the class may stay incomplete where it is declared.
template<typename T> class Lazy
{
public:
    explicit Lazy(std::function<std::shared_ptr<T>()> make) : m_make(std::move(make)) {}

    T &get()
    {
        if (!m_instance)
            m_instance = m_make();
        return *m_instance;
    }

private:
    std::function<std::shared_ptr<T>()> m_make;
    std::shared_ptr<T> m_instance;
};
