#pragma once
// The stand-in of the social network behind the lives, friends and inbox screens. This build
// has no network: the friend and message lists are empty unless a test fills them, and the
// requests that the screens would send (lives, asks, invites) are only recorded here, with one
// log line each. Nothing is granted and nothing leaves the game.

#include <string>
#include <vector>

struct SocialFriend {
  std::string id;
  std::string name;
};

class SocialService {
 public:
  // The player's friends and the messages (ids) waiting in the inbox.
  static inline std::vector<SocialFriend> friends;
  static inline std::vector<std::string> messages;

  // The requests the screens handed over, the last one of each kind.
  static inline std::vector<std::string> lastSend, lastAsk, lastInvite;
  static inline std::string lastAskText, lastInviteText;

  static void SendLives(std::vector<std::string> ids);
  static void AskLives(std::vector<std::string> ids, std::string joined);
  static void Invite(std::vector<std::string> ids, std::string joined);

  // Today's local date "yyyy-MM-dd", the form of the "SEND_" + friend id keys.
  static std::string Today();
  // True when the friend was sent a life today ("SEND_" + id holds today's date).
  static bool SentToday(const std::string& id);

  static void ResetForTests();
};
