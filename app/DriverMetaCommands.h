#pragma once
// Driver commands of the daily features: "daily" (the state of the sign-in, the lottery, the
// challenges, the award catalogue and the timed event) and "event ID" (activates an event and
// lets the timed-event manager choose again).
void RegisterMetaDriverCommands();
