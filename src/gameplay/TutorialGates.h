#pragma once
// The first-run tutorial's gates: while it runs, moving, firing and the constructor stay off
// until the tutorial's chain switches them on, in that order.
namespace nf {

class TutorialGates {
public:
    // A run starts with the tutorial when the intro was not passed yet; every gate is shut.
    void Begin(bool running) { running_ = running, moving_ = firing_ = constructor_ = false; }
    void End() { running_ = false; }
    void TurnOnMoving() { moving_ = true; }
    void TurnOnFiring() { firing_ = true; }
    void TurnOnConstructor() { constructor_ = true; }

    bool Running() const { return running_; }
    bool MovingOn() const { return moving_; }
    bool FiringOn() const { return firing_; }
    bool ConstructorOn() const { return constructor_; }

    bool CanMove() const { return !running_ || moving_; }
    bool CanFire() const { return !running_ || firing_; }
    bool ConstructorRuns() const { return !running_ || constructor_; }

private:
    bool running_ = false;
    bool moving_ = false, firing_ = false, constructor_ = false;
};

}  // namespace nf
