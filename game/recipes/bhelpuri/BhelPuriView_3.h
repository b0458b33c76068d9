// Bhel puri, view 3: mixing. Puffed rice goes into the pan, then six
// toppings in any order, then salt; a spoon stirs it all into bhel.
#pragma once

#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "shared/IntArray.h"
#include "shared/ViewFrame.h"

#include <memory>

class BhelPuriView_3 : public engine::Layer {
    QCHEF_COOKING_VIEW(BhelPuriView_3);

    static constexpr int kToppings = 6;

    void moveNext() { frame.toNextView(); }
    void toNextView() { frame.toNextView(); }
    /// The topping bowls slide in.
    void showNext();
    /// After the sixth topping the salt shaker comes in.
    void ChangeMasalaCount();
    void showTomatoParticle() { m_sprinkles[kTomato]->resetSystem(); }
    void showcorienderParticle() { m_sprinkles[kCoriander]->resetSystem(); }
    void showchickPeaParticle() { m_sprinkles[kChickpea]->resetSystem(); }
    void showonionParticle() { m_sprinkles[kOnion]->resetSystem(); }
    void showChiliParticle() { m_sprinkles[kChilli]->resetSystem(); }
    void showSaltParticle() { m_saltStream->resetSystem(); }

    struct ToppingBowl {
        engine::Sprite* bowl = nullptr;
        engine::Sprite* topping = nullptr;
        engine::Sprite* front = nullptr;
        engine::Sprite* inPan = nullptr;
        bool poured = false;
    };
    /// Bowl i, 1..6.
    const ToppingBowl& toppingBowl(int i) const { return m_bowls[i - 1]; }
    engine::Sprite* bigBowl() const { return m_bigBowl; }
    engine::Sprite* puffedRice() const { return m_puffedRice; }
    engine::Sprite* panContent() const { return m_panContent; }
    engine::Sprite* panFront() const { return m_panFront; }
    engine::Sprite* saltShaker() const { return m_saltShaker; }
    engine::Sprite* saltInPan() const { return m_saltInPan; }
    engine::Sprite* spoon() const { return m_spoon; }
    /// The toppings poured so far.
    int toppingCount() const;
    int selectedBowl() const { return m_selected; }

private:
    // The sprinkle streams, in the order they are created.
    enum Sprinkle { kTomato, kCoriander, kChickpea, kOnion, kChilli, kSprinkles };

    void createProps();
    void declareSteps();

    void pourRice();
    void pourTopping(int i);
    void pourSalt(float exitY);
    void stir(float exitY);
    void toStep(int seqNo);
    void celebrate(float delay);

    SoundLoop m_stirSound;  // the spoon's stir, while it runs
    int m_selected = 0;

    engine::Sprite* m_panContent = nullptr;
    engine::Sprite* m_panFront = nullptr;
    engine::Sprite* m_bigBowl = nullptr;
    engine::Sprite* m_puffedRice = nullptr;
    engine::Sprite* m_bigBowlFront = nullptr;
    engine::Sprite* m_spoon = nullptr;
    IntArray<ToppingBowl, kToppings> m_bowls{};
    engine::Sprite* m_saltInPan = nullptr;
    engine::ParticleSystem* m_saltStream = nullptr;
    engine::Sprite* m_saltShaker = nullptr;
    IntArray<engine::ParticleSystem*, kSprinkles> m_sprinkles{};
};
