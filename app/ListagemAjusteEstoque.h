#pragma once
// The listings of the stock adjustment list on the generic list report: what the
// adjustment window prints once the program installs it.
#include <QWidget>

struct RelatorioAjuste;

// Previews the listing (one copy); Foco is focused again when the preview closes.
void ImprimeListagemAjuste(const RelatorioAjuste& Relatorio, QWidget* Foco);
// Installs ImprimeListagemAjuste as the adjustment window's printer.
void InstalaListagemAjusteEstoque();
