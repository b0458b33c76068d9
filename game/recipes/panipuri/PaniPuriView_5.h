// Pani puri, view 5: the filling masala. The mashed potato is tipped from its
// plate into the pan, then four bowls of ingredients in any order; a spoon
// stirs it all into masala.
#pragma once

#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "shared/IntArray.h"
#include "shared/ViewFrame.h"
#include "shared/stations/PanFilling.h"

#include <memory>

class PaniPuriView_5 : public engine::Layer {
    QCHEF_COOKING_VIEW(PaniPuriView_5);

    static constexpr int kBowls = 4;
    /// The potato and the four bowls.
    static constexpr int kIngredients = 1 + kBowls;
    /// The stirring step, open once everything is in the pan.
    static constexpr int kStirStep = 6;

    void moveNext() { frame.toNextView(); }
    void showchickPeaParticle() { m_chickPeaParticle->resetSystem(); }
    void showcorienderParticle() { m_corienderParticle->resetSystem(); }
    void showonionParticle() { m_onionParticle->resetSystem(); }
    void showTomatoParticle() { m_tomatoParticle->resetSystem(); }
    /// Every bowl fully opaque again.
    void showNext();
    /// With everything in the pan the spoon slides in; otherwise only the
    /// hint hand hides.
    void ChangeMasalaCount();

    const PanFilling& pan() const { return m_pan; }

    /// Bowl k (1..4): its back, its contents and its front.
    struct Bowl {
        engine::Sprite* back = nullptr;
        engine::Sprite* masala = nullptr;
        engine::Sprite* front = nullptr;
    };
    const Bowl& bowl(int k) const { return m_bowls[k - 1]; }
    /// The ingredient of bowl k (1..4) on its heap in the pan.
    engine::Sprite* masalaPile(int k) const { return m_masalaPiles[k - 1]; }
    engine::ParticleSystem* ingredientParticle(int k) const;
    engine::Sprite* panFront() const { return m_pan.front(); }
    engine::Sprite* masalaInPan() const { return m_pan.contents(); }
    engine::Sprite* plate() const { return m_plate; }
    engine::Sprite* potatoPieces() const { return m_potatoPieces; }
    engine::Sprite* spoon() const { return m_spoon; }
    /// What is in the pan: one per step done (the step counter counts it).
    int masalaCount() const { return frame.seqNo() - 1; }
    int selectedBowl() const { return m_selectedBowl; }
    bool isPoured(int k) const { return m_poured[k - 1]; }

private:
    void createProps();
    void declareSteps();
    void bowlStep(int step, int k);

    void potatoIntoPan();
    void bowlIntoPan(int k);
    void stir();
    /// One more thing in the pan: the next step.
    void addToPan();

    int m_selectedBowl = 0;
    IntArray<bool, kBowls> m_poured{};

    PanFilling m_pan;
    engine::Sprite* m_plate = nullptr;
    engine::Sprite* m_spoon = nullptr;
    engine::Sprite* m_potatoPieces = nullptr;
    IntArray<Bowl, kBowls> m_bowls{};
    IntArray<engine::Sprite*, kBowls> m_masalaPiles{};
    engine::ParticleSystem* m_tomatoParticle = nullptr;
    engine::ParticleSystem* m_corienderParticle = nullptr;
    engine::ParticleSystem* m_chickPeaParticle = nullptr;
    engine::ParticleSystem* m_onionParticle = nullptr;
};
