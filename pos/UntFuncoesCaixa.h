#pragma once
// Routines of the till that the item entry and the till screens share.
#include <QString>
#include <functional>
#include <optional>

class TCapturaBalanca;
struct SessaoCaixa;

// The scale reading of an item sold by weight in the till's session (its scale
// setting, its user): the weight read in kg, or none (no scale, the user gave up,
// or the same weight as the last one the scale window accepted, which asks for a
// new weighing).
std::optional<double> LePesoBalanca(const SessaoCaixa& Sessao, const QString& Descricao);
// Makes the stock routines' item entry read the scale through LePesoBalanca.
void InstalaLePesoBalanca();

// The scale capture the weighing reads: the till screen's scale window while it is
// open; a test puts its own.
void DefineCapturaBalanca(TCapturaBalanca* Captura);
TCapturaBalanca* CapturaBalanca();

namespace kv::teste {
// The pause between two captures of a cycle (1000 ms), replaceable by tests.
void definePausaBalanca(std::function<void(int ms)> pausa);
}  // namespace kv::teste
