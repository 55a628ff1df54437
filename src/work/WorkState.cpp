#include "work/WorkState.h"

namespace {

// One part of the work: how two states are compared in it and how one takes it from another.
struct Part {
    WorkPart part;
    bool (*same)(const WorkState&, const WorkState&);
    void (*assign)(WorkState&, const WorkState&);
    bool recorded = true;
};

template <auto member> bool sameIn(const WorkState& a, const WorkState& b) {
    return a.*member == b.*member;
}

template <auto member> void assignIn(WorkState& to, const WorkState& from) {
    to.*member = from.*member;
}

template <auto member> constexpr Part part(WorkPart which, bool recorded = true) {
    return {which, &sameIn<member>, &assignIn<member>, recorded};
}

// Every part once, in the order a state is set: the plan first, so that whoever follows it
// (the view, the kept outline) finds the points that belong to it.
const Part parts[] = {
    part<&WorkState::plan>(WorkPart::Plan),
    part<&WorkState::scale>(WorkPart::Scale),
    part<&WorkState::outline>(WorkPart::Outline),
    part<&WorkState::centreMethod>(WorkPart::CentreMethod),
    part<&WorkState::centre>(WorkPart::Centre),
    part<&WorkState::centreLocked>(WorkPart::Lock),
    part<&WorkState::northOffset>(WorkPart::North),
    part<&WorkState::declination>(WorkPart::Declination),
    {WorkPart::Lines,
     [](const WorkState& a, const WorkState& b) {
         return a.lineCells == b.lineCells && a.lineSet == b.lineSet;
     },
     [](WorkState& to, const WorkState& from) {
         to.lineCells = from.lineCells;
         to.lineSet = from.lineSet;
     }},
    part<&WorkState::compass>(WorkPart::Compass),
    part<&WorkState::drawing>(WorkPart::Drawing),
    part<&WorkState::marks>(WorkPart::Marks),
    part<&WorkState::print>(WorkPart::Print),
    part<&WorkState::outlineShown>(WorkPart::OutlineShown, false),
    part<&WorkState::marksShown>(WorkPart::MarksShown, false),
};

} // namespace

bool WorkPlan::operator==(const WorkPlan& other) const {
    return plan.cacheKey() == other.plan.cacheKey() &&
           sourcePlan.cacheKey() == other.sourcePlan.cacheKey() &&
           straightening == other.straightening && source == other.source && turn == other.turn;
}

bool WorkOutline::operator==(const WorkOutline& other) const {
    return points == other.points && centres.median == other.centres.median &&
           centres.mass == other.centres.mass && centres.box == other.centres.box;
}

WorkParts WorkState::all() {
    WorkParts all;
    for (const Part& p : parts)
        all |= p.part;
    return all;
}

WorkParts WorkState::recorded() {
    WorkParts recorded;
    for (const Part& p : parts)
        if (p.recorded)
            recorded |= p.part;
    return recorded;
}

WorkParts WorkState::differing(const WorkState& a, const WorkState& b) {
    WorkParts differ;
    for (const Part& p : parts)
        if (!p.same(a, b))
            differ |= p.part;
    return differ;
}

WorkParts WorkState::take(const WorkState& from, WorkParts which) {
    WorkParts taken;
    for (const Part& p : parts) {
        if (!(which & p.part) || p.same(*this, from))
            continue;
        p.assign(*this, from);
        taken |= p.part;
    }
    return taken;
}
