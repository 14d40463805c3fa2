#pragma once
// A bounded set of database connections shared by the service's worker threads. A worker
// borrows one for a call and hands it back; a connection that broke is dropped instead and
// a new one opened on the next borrow. At most `size` exist at once; a borrower waits for
// one when all are out.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace server {

template <class Connection>
class ConnectionPool {
public:
    using Factory = std::function<std::unique_ptr<Connection>(std::string& error)>;

    ConnectionPool(size_t size, Factory factory) : size_(size ? size : 1), factory_(std::move(factory)) {}

    class Lease {
    public:
        Lease() = default;
        Lease(ConnectionPool* pool, std::unique_ptr<Connection> connection)
            : pool_(pool), connection_(std::move(connection)) {}
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        ~Lease() {
            if (pool_) pool_->Return(std::move(connection_), broken_);
        }
        explicit operator bool() const { return connection_ != nullptr; }
        Connection* operator->() const { return connection_.get(); }
        Connection& operator*() const { return *connection_; }
        // The connection is not handed back: it is closed and replaced later.
        void MarkBroken() { broken_ = true; }

    private:
        ConnectionPool* pool_ = nullptr;
        std::unique_ptr<Connection> connection_;
        bool broken_ = false;
    };

    // An empty lease, with error set, when a new connection cannot be opened.
    Lease Borrow(std::string& error) {
        std::unique_lock lock(mutex_);
        available_.wait(lock, [this] { return !idle_.empty() || open_ < size_; });
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return Lease(this, std::move(connection));
        }
        ++open_;
        lock.unlock();
        auto connection = factory_(error);
        if (!connection) {
            lock.lock();
            --open_;
            available_.notify_one();
            return Lease();
        }
        return Lease(this, std::move(connection));
    }

private:
    void Return(std::unique_ptr<Connection> connection, bool broken) {
        {
            std::lock_guard lock(mutex_);
            if (broken || !connection) {
                --open_;
            } else {
                idle_.push_back(std::move(connection));
            }
        }
        available_.notify_one();
    }

    const size_t size_;
    Factory factory_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<Connection>> idle_;
    size_t open_ = 0;
};

}  // namespace server
