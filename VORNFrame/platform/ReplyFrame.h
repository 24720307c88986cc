// Finds the score server's payload in a raw HTTP reply, whatever pieces the
// reply arrives in. Kept apart from the socket so that any bytes can be fed
// to it directly.
#pragma once

#include <cstddef>
#include <string>

class ReplyFrame {
 public:
  // Takes the next received bytes. Bytes below 32 other than CR and LF, and
  // bytes of 128 and above, are dropped; nothing is taken after the end
  // marker.
  void Feed(const char* bytes, size_t count);
  // True once the end marker has followed the data marker.
  bool Complete() const { return State == 2; }
  // What lies between the two markers (everything after the data marker
  // while the reply is incomplete).
  const std::string& Payload() const { return Body; }
  // The filtered text read so far, markers included.
  const std::string& Seen() const { return Text; }

 private:
  int State = 0;  // 0 before the data marker, 1 inside the data, 2 done
  std::string Text;
  std::string Body;
};
