// The framework's network state: whether this computer has a network
// connection of its own. No server is contacted. GUI thread only.
#pragma once

#include <functional>

namespace Network {

// The system's network information when it knows the state; otherwise an
// interface that is up, is no loopback and has an address.
bool IsConnected();

// Answers this instead of the system (tests); an empty function restores it.
void SetConnectedSourceForTesting(std::function<bool()> source);

} // namespace Network
