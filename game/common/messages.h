/*
 * Holds each message name as a compile-time constant and gathers the same names in one array for
 * the registry check. Senders that use the constants have a misspelt identifier caught by the
 * compiler, but a wrong string inside a constant still compiles and only the check can show it. A
 * new name needs two edits, the constant and its entry in the array: nothing ties them together,
 * so a forgotten entry builds and goes unchecked.
 */
#pragma once
// Names of the messages the game sends by name (sendMessage, broadcastMessage). A message is
// a public method some component class registers; a name no class registers reaches nothing,
// so every name sent lives here and a test checks each one against the class registry.
#include <array>
#include <string_view>

namespace game::messages {

// The constants stand in byte order, which puts the capital R ahead of the lower-case names, and
// the array repeats that order, so reading the two side by side shows a missing entry. Identifier
// and text are spelt alike throughout; when a receiving method is renamed, change both and the
// array entry.
inline constexpr std::string_view RemoveCheckpoint = "RemoveCheckpoint";
inline constexpr std::string_view aktivoi = "aktivoi";
inline constexpr std::string_view aktivoipaa = "aktivoipaa";
// The digit is part of the name: these are three separate messages, not one message with a number
// passed to it.
inline constexpr std::string_view alkaajo = "alkaajo";
inline constexpr std::string_view alkaajo2 = "alkaajo2";
inline constexpr std::string_view alkaajo3 = "alkaajo3";
inline constexpr std::string_view alkoi = "alkoi";
inline constexpr std::string_view alotahaaste = "alotahaaste";
inline constexpr std::string_view avaa = "avaa";
inline constexpr std::string_view checkpointnow = "checkpointnow";
inline constexpr std::string_view createstuntnew = "createstuntnew";
inline constexpr std::string_view etsimopo = "etsimopo";
inline constexpr std::string_view findparts = "findparts";
inline constexpr std::string_view findparts2 = "findparts2";
inline constexpr std::string_view ihminenosuu = "ihminenosuu";
inline constexpr std::string_view jatkakisaa = "jatkakisaa";
inline constexpr std::string_view kaanna = "kaanna";
// This name and the next share their first six letters, and the next has four u's before its s.
// Tidying such a spelling makes a different name, which misses the method unless that is renamed
// too.
inline constexpr std::string_view kaatuunytt = "kaatuunytt";
inline constexpr std::string_view kaatuuuus = "kaatuuuus";
inline constexpr std::string_view kaviilmas = "kaviilmas";
// These three share their first ten letters and differ only in the ending, so check the ending
// when copying a line.
inline constexpr std::string_view kohdilleenclothes = "kohdilleenclothes";
inline constexpr std::string_view kohdilleenpaint = "kohdilleenpaint";
inline constexpr std::string_view kohdilleenparts = "kohdilleenparts";
inline constexpr std::string_view koskee = "koskee";
inline constexpr std::string_view lahetaviesti = "lahetaviesti";
inline constexpr std::string_view laitamenua = "laitamenua";
inline constexpr std::string_view laskeuusi = "laskeuusi";
inline constexpr std::string_view lataamunmopo = "lataamunmopo";
inline constexpr std::string_view lataamunosatt = "lataamunosatt";
inline constexpr std::string_view lataaromut = "lataaromut";
// There is no lataaromut2, so the digits are not a running count and names should not be built by
// counting.
inline constexpr std::string_view lataaromut3 = "lataaromut3";
inline constexpr std::string_view newplayer33 = "newplayer33";
// The capitals matter, since string views compare byte by byte.
inline constexpr std::string_view newtargetONLINE = "newtargetONLINE";
inline constexpr std::string_view nollaa = "nollaa";
// One letter separates this name from the next. Sending the wrong one of the two compiles, and the
// registry check cannot notice it, because both are listed names.
inline constexpr std::string_view ootteleevaha = "ootteleevaha";
inline constexpr std::string_view ootteleevahac = "ootteleevahac";
inline constexpr std::string_view otticoinin = "otticoinin";
inline constexpr std::string_view palauta = "palauta";
inline constexpr std::string_view palkitse = "palkitse";
inline constexpr std::string_view paukkee2 = "paukkee2";
inline constexpr std::string_view paukkuviive = "paukkuviive";
inline constexpr std::string_view paukkuviive2 = "paukkuviive2";
inline constexpr std::string_view piilota = "piilota";
inline constexpr std::string_view poisnyt = "poisnyt";
inline constexpr std::string_view pysayta = "pysayta";
inline constexpr std::string_view savetaodo = "savetaodo";
inline constexpr std::string_view soitabuttonpush = "soitabuttonpush";
inline constexpr std::string_view soitacoinii = "soitacoinii";
inline constexpr std::string_view spawnaanyt = "spawnaanyt";
inline constexpr std::string_view startrace = "startrace";
inline constexpr std::string_view sulkee = "sulkee";
inline constexpr std::string_view takaisin = "takaisin";
inline constexpr std::string_view tallennatunet = "tallennatunet";
inline constexpr std::string_view tarkastaalkulevel = "tarkastaalkulevel";
inline constexpr std::string_view tarkastakuolema = "tarkastakuolema";
inline constexpr std::string_view tarkastaloading = "tarkastaloading";
inline constexpr std::string_view tarkastanopeus = "tarkastanopeus";
inline constexpr std::string_view tarkastarengas = "tarkastarengas";
inline constexpr std::string_view teeonlinee = "teeonlinee";
// Listed in the array like the others, so it needs a registered receiver as much as they do;
// remove the constant, its entry and its senders together.
inline constexpr std::string_view testtt = "testtt";
inline constexpr std::string_view timee = "timee";
inline constexpr std::string_view tuhoamut = "tuhoamut";
inline constexpr std::string_view vaihdagraffat = "vaihdagraffat";
inline constexpr std::string_view valmistautuu = "valmistautuu";
inline constexpr std::string_view varitviiveel = "varitviiveel";
inline constexpr std::string_view viiveel2 = "viiveel2";
inline constexpr std::string_view viivettamopolle = "viivettamopolle";
inline constexpr std::string_view viivettamopolle2 = "viivettamopolle2";

// Every name above, for the registry check.
inline constexpr std::string_view all[] = {
    RemoveCheckpoint,
    aktivoi,
    aktivoipaa,
    alkaajo,
    alkaajo2,
    alkaajo3,
    alkoi,
    alotahaaste,
    avaa,
    checkpointnow,
    createstuntnew,
    etsimopo,
    findparts,
    findparts2,
    ihminenosuu,
    jatkakisaa,
    kaanna,
    kaatuunytt,
    kaatuuuus,
    kaviilmas,
    kohdilleenclothes,
    kohdilleenpaint,
    kohdilleenparts,
    koskee,
    lahetaviesti,
    laitamenua,
    laskeuusi,
    lataamunmopo,
    lataamunosatt,
    lataaromut,
    lataaromut3,
    newplayer33,
    newtargetONLINE,
    nollaa,
    ootteleevaha,
    ootteleevahac,
    otticoinin,
    palauta,
    palkitse,
    paukkee2,
    paukkuviive,
    paukkuviive2,
    piilota,
    poisnyt,
    pysayta,
    savetaodo,
    soitabuttonpush,
    soitacoinii,
    spawnaanyt,
    startrace,
    sulkee,
    takaisin,
    tallennatunet,
    tarkastaalkulevel,
    tarkastakuolema,
    tarkastaloading,
    tarkastanopeus,
    tarkastarengas,
    teeonlinee,
    testtt,
    timee,
    tuhoamut,
    vaihdagraffat,
    valmistautuu,
    varitviiveel,
    viiveel2,
    viivettamopolle,
    viivettamopolle2,
};

// Names sent before the class that takes them is built, each with what it waits for; the check
// wants them unregistered, so the list shrinks as those classes land. Empty today.
inline constexpr std::array<std::string_view, 0> awaited{};

}  // namespace game::messages
