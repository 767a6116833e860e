#pragma once
// The store, more-games and privacy-policy links. Each provider object fills the shared
// links when it is created, so the buttons use the provider created last in the process.

#include <string>

#include "platform/engine/component.h"

class InformationProvider : public engine::Component {
public:
    std::string androidMoreFunLink;       // scene-supplied web page
    std::string androidPrivacyPolicyLink; // scene-supplied web page

    static std::string rateUsLink;
    static std::string moreFunLink;
    static std::string privacyPolicyLink;

    void on_created() override;

    static void OpenRateUs();
    static void OpenMoreFun();
    static void OpenPrivacyPolicy();
};
