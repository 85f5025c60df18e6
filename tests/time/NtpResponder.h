#pragma once
// A scriptable NTP server on 127.0.0.1 for the tests: a real UDP socket on a port picked at run time,
// answering from a thread. Each request takes the next scripted behaviour (the last one repeats).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "src/time/IpEndPoint.h"
#include "src/time/NtpPacket.h"

enum class Behaviour {
    Good,
    Silence,
    Short,
    WrongMode,
    Stratum0,
    Stratum16,
    LeapAlarm,
    ZeroTransmit,
    MismatchedOriginate,
    OtherPeer,  // a correct answer, but sent from another socket
};

class NtpResponder {
public:
    explicit NtpResponder(std::vector<Behaviour> script = {Behaviour::Good});
    ~NtpResponder();
    NtpResponder(const NtpResponder&) = delete;
    NtpResponder& operator=(const NtpResponder&) = delete;

    IpEndPoint EndPoint() const { return {0x7F000001u, port}; }
    uint16_t Port() const { return port; }

    // The time put in good answers.
    void SetTransmit(ntp::Timestamp t) {
        std::lock_guard lock(mutex);
        transmit = t;
    }
    void SetScript(std::vector<Behaviour> s);

    // The requests received so far, as sent.
    std::vector<ntp::Packet> Requests() const;
    size_t RequestCount() const;
    // Blocks until `count` requests have arrived or `limit` passes; true when they have.
    bool WaitForRequests(size_t count, std::chrono::milliseconds limit) const;
    // Global arrival numbers of this responder's requests, comparable across responders.
    std::vector<uint64_t> Arrivals() const;

private:
    void Serve();
    Behaviour Next();

    int sock = -1;
    int otherSock = -1;
    int stopPipe[2] = {-1, -1};
    uint16_t port = 0;
    mutable std::mutex mutex;
    std::deque<Behaviour> script;
    ntp::Timestamp transmit{3'913'056'000u, 0x8000'0000u};
    std::vector<ntp::Packet> requests;
    std::vector<uint64_t> arrivals;
    mutable std::condition_variable requestArrived;
    std::thread thread;
};
