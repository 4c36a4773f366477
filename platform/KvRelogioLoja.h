#pragma once
// The shop's clock: this computer's clock in the shop's time zone, for what shows the
// time without asking the server (a printed report's date and time). The connection
// module installs it (the zone its connections work in, db/FusoDaLoja.h); until then,
// and after an empty function, this computer's local time.
#include <QDateTime>
#include <functional>

QDateTime AgoraNaLoja();
void DefineRelogioDaLoja(std::function<QDateTime()> Relogio);
