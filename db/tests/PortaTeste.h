#pragma once
// A port of the loopback for a test: free, or held by a listener that never
// answers (another program on the port).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kvtest {

// A port nobody listens on now; with ouvinte, a socket of the test listens on it
// until the test closes *ouvinte.
inline int portaLivre(int* ouvinte = nullptr) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  if (ouvinte) {
    ::listen(s, 4);
    *ouvinte = s;
  } else {
    ::close(s);
  }
  return ntohs(a.sin_port);
}

}  // namespace kvtest
