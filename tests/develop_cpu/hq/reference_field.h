#pragma once

#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>

namespace pav::test {

/// A plane without edges, in frame coordinates, whose samples are worked out when they are first asked for.
template <class Value>
class Field {
public:
    template <class Formula>
    explicit Field(Formula formula) : state_(std::make_shared<State>(State{std::move(formula), {}})) {}

    const Value& operator()(int x, int y) const {
        const int key = y * 4096 + x;  // no test frame is that wide
        const auto known = state_->known.find(key);
        if (known != state_->known.end()) return known->second;
        return state_->known.emplace(key, state_->formula(x, y)).first->second;
    }

private:
    struct State {
        std::function<Value(int, int)> formula;
        std::unordered_map<int, Value> known;
    };
    std::shared_ptr<State> state_;
};

using Triple = std::array<int, 3>;
using Samples = Field<int>;
using Triples = Field<Triple>;

}  // namespace pav::test
