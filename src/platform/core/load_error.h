#pragma once

#include <stdexcept>
#include <string>

namespace gw {

// A bad scene, prefab or asset file. The message names the file, the place in it and the
// fault; the loader adds the file and object path as the error travels up.
class LoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace gw
