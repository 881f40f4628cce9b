/*
 * Creates or overwrites the single logged user.
 */
#include "content/user.h"

namespace vq {

std::shared_ptr<User> Users::newUser(std::string id, std::string firstName, std::string lastName,
                                     bool isProfessional) {
    if (!loggedUser_) loggedUser_ = std::make_shared<User>();
    *loggedUser_ = {std::move(id), std::move(firstName), std::move(lastName), isProfessional};
    return loggedUser_;
}

}  // namespace vq
