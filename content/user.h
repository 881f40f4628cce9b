#pragma once
// The one logged user of a run. No screen creates one yet; the record is kept for the
// account features the service supports.
#include <memory>
#include <string>

namespace vq {

struct User {
    std::string id, firstName, lastName;
    bool isProfessional = false;
};

class Users {
public:
    // Sets the single user record, makes it the logged user and returns it.
    std::shared_ptr<User> newUser(std::string id, std::string firstName, std::string lastName,
                                  bool isProfessional);
    std::shared_ptr<User> getLoggedUser() const { return loggedUser_; }

private:
    std::shared_ptr<User> loggedUser_;
};

}  // namespace vq
