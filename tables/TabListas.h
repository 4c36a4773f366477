#pragma once
// The pick lists of the lookup-table grid: the fixed set of texts some columns
// hold one of (a card network, a payment type, a vehicle type ...). The grid loses
// them whenever its data source is set again, so the screen lays them on again
// after an opening, a filter, a title click and a save (tables/gui/TabCatalogoGrade.h).
#include <QString>
#include <QStringList>
#include <vector>

struct SessaoPrograma;

// What the lists are built from besides the table.
struct ContextoListas {
  // The configured price names (the Kit's tipopreco items).
  QString NomePrecoVenda, NomePrecoPromocao, NomePrecoRevenda, NomePrecoPromocaoRevenda;
  // The card networks of this workstation as its settings row holds them.
  QString RedesEstacao;
  // The destination kind the transport-unit opener received ("T" or "C").
  QString TipoTransporte;
  // Whether conta's layoutboleto column is shown (its lists are filled only then).
  bool LayoutBoletoVisivel = true;
  // The program's price names and the networks of the session's workstation
  // (read from its settings table on its connections).
  static ContextoListas DaSessao(const SessaoPrograma& Sessao);
};

struct ListaColuna {
  QString Coluna;
  QStringList Itens;
};

// The lists of the grid: a dataset other than TabGen decides by its name
// (PetMedicamento, PetVacina, Convenio, Kit, CalimoPerfil, SindicatoDocumento);
// TabGen by its table.
// Empty when nothing has a list.
std::vector<ListaColuna> ListasDaGrade(const QString& Conjunto, const QString& Tabela, const ContextoListas& Contexto);

// The payment types of formapag's tipopagamento, in the order of its pick list
// (the fiscal documents read the payment's kind from them).
QStringList TiposPagamento();
// The type a stored tipopagamento stands for: the item it equals or else the first
// one it begins, letter case and accents aside (a "DIN" kept by an earlier version
// is "DINHEIRO"); the stored text, trimmed and upper-cased, when it stands for none.
QString TipoPagamentoGuardado(const QString& Guardado);

// The workstation's networks: the text upper-cased and trimmed, cut at each ";"
// (the rest trimmed again) until nothing is left.
QStringList RedesCartao(const QString& Texto);
// The column redescartoestef of the session's workstation's settings row (on its
// own database, the shared one in cloud mode); empty when there is none.
QString RedesCartaoEstacao(const SessaoPrograma& Sessao);
