#pragma once
// The keyboard work of the customer register, without widgets: the drop-down
// lists that open on entering an edit, the F3 lookups of the grid columns, the
// captions that open a lookup table for editing, the ordering by the filter
// panel's labels, and the colours of the customer grid. The screen says where
// the user is; these tables say what happens.
#include <QString>
#include <optional>
#include <vector>

#include "platform/KvCor.h"

// ---- Drop-down lists

struct ListaCampoCliente {
  QString Campo;     // object name of the edit
  QString Tabela;    // empty: the workstation's sellers list (rebuilt first)
  QString Coluna;
  QString Banco;     // "rede" or "tmp"
  QString Filtro;    // " where ..." or empty
  QString Proximo;   // the control focused after a choice
  int Altura = 7;    // in edit heights
  // The field takes only a row of the list (a state, a country, a form of
  // payment): what is typed picks the row listed for it, never stays as typed.
  bool SoLista = false;
};
const std::vector<ListaCampoCliente>& ListasCampoCliente();
const ListaCampoCliente* ListaDoCampoCliente(const QString& Campo);
// The list of Listas that the edit named Campo drops (nullptr: none).
const ListaCampoCliente* ListaDoCampoCliente(const std::vector<ListaCampoCliente>& Listas, const QString& Campo);

// ---- F3 lookups of the grids

struct ConsultaF3Cliente {
  QString Tabela;    // empty: the workstation's visible-companies table
  QString Banco;
  QString Coluna;    // shown and written
  QString Campo;     // the field written
  QString TabelaEdicao, Direito;  // the table the lookup's edit button opens, and its right
  QString Titulo;
  int Largura = 250;
  QString Retorno{};  // the looked-up column written into Campo (empty: Coluna)
};
// Grade: "DbgCliente", "DbgContato" or "DbgPetAnimal"; Coluna: the selected column's field.
std::optional<ConsultaF3Cliente> ConsultaF3DaColunaCliente(const QString& Grade, const QString& Coluna);

// ---- Captions that open a lookup table

struct RotuloTabelaCliente {
  QString Rotulo;    // object name of the caption
  QString Tabela, Direito;
  QString Foco;      // the control focused afterwards
  bool Recarrega = false;  // the customer list is read again and the customer found again
  QString Lista;     // a combo box refilled afterwards ("" none)
  QString ListaTabela, ListaColuna;
  bool Minimiza = false;   // the screen steps aside while the table is open
};
const std::vector<RotuloTabelaCliente>& RotulosTabelaCliente();
const RotuloTabelaCliente* TabelaDoRotuloCliente(const QString& Rotulo);

// ---- Ordering by the filter labels

// The columns a filter panel label (by object name) adds to the ordering; ""
// for a label that orders nothing.
QString OrdemDoRotuloFiltroCliente(const QString& Rotulo);
// A green label turns grey, any other colour green.
TColor CorRotuloOrdemCliente(TColor Atual);
inline constexpr TColor kCorRotuloCinza = 0x5C5C5C;

// ---- Grid colours

struct CelulaCliente {
  qint64 Recno = 1;
  bool SoLeitura = false;
  bool Inativo = false;             // ativo "N"
  bool SelecionadaComFoco = false;
};
struct CoresCelulaCliente {
  TColor Fundo;
  TColor Fonte;
};
// Even rows tinted, read-only columns silver, inactive customers red, the
// selected and focused cell yellow (a later rule wins).
CoresCelulaCliente CoresDaCelulaCliente(const CelulaCliente& C, CoresCelulaCliente Padrao);
inline constexpr TColor kCorLinhaParCliente = 0xFFEFDF;

// ---- Contacts grid

struct ColunaContatoCliente {
  QString Campo, Rotulo, Mascara;
  bool Centro = false;
};
// The contacts grid's columns with their titles and masks (the trade name hidden).
const std::vector<ColunaContatoCliente>& ColunasContatoCliente();

// ---- Customer grid columns

// The grid's columns: the ones a clerk reads first in this order (the trade name
// first, where a new row is typed), then the others as the table has them.
QStringList OrdemColunasCliente(const QStringList& Campos);
// A column's width in characters, from the field's size.
int LarguraColunaCliente(const QString& Campo, int Tamanho);
