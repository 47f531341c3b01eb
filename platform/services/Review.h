#pragma once
// The store's in-app review flow: the game asks for a review, and when the store agrees it launches the flow
// with what the request gave. A build without a store (the desktop) answers every request with the error
// "unavailable"; LocalReview can also be told to agree (tests).
#include <functional>
#include <string>

namespace bh {

class ReviewService {
public:
    /// `error` is empty when the request succeeded; `ticket` is what LaunchReview needs then.
    using RequestDone = std::function<void(const std::string& error, int ticket)>;

    virtual ~ReviewService();
    /// Asks the store for a review flow; `done` runs once, now or later.
    virtual void RequestReview(RequestDone done) = 0;
    /// Shows the review flow of a successful request.
    virtual void LaunchReview(int ticket) = 0;

    /// The installed service, or null. A service destroyed while installed uninstalls itself.
    static ReviewService* Current();
    static void SetCurrent(ReviewService* service);
};

class LocalReview final : public ReviewService {
public:
    static constexpr const char* kUnavailable = "unavailable";

    bool available = false;  ///< answers requests with a ticket instead of kUnavailable

    void RequestReview(RequestDone done) override;
    void LaunchReview(int ticket) override;

    int requests() const { return requests_; }
    int launches() const { return launches_; }

private:
    int requests_ = 0;
    int launches_ = 0;
};

}  // namespace bh
