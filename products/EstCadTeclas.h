#pragma once
// The keyboard, the drop-down code lists, the grid colours, the ordering by a
// title and the lookups of the product register (TEstoqueCadastro), without
// widgets: the screen says where the key fell and what is on show, the rules
// say what the key does; the screen does it.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/KvCor.h"
#include "platform/KvTeclas.h"

class TZConnection;

// ---- Where a key falls

struct LugarTecla {
  QString Controle;        // object name of the focused control
  QString Grade;           // the grid the focus is in ("DbgEstoque"), empty when none
  QString Pagina;          // object name of the tab in front
  bool EditDeDados = false;     // a data-bound edit
  QString ColunaEstoque;   // field of the product grid's selected column
  QString ColunaCotacao;   // field of the quotation grid's selected column
  int ColunaGrade = 0;     // selected column of the focused grid
  int ColunasGrade = 0;    // its number of columns
  bool FiltroVisivel = false;
};

// Whether a "." typed there becomes ",".
bool VirgulaNoLugarDoPonto(const LugarTecla& L);

// What Enter does.
enum class AcaoEnter {
  ProximaColuna,            // next column of the grid
  GravaComissao,            // post the commission row, first column, focus the grid
  GravaLinha,               // put the row in edit, post it, first column, focus the grid
  DadosComplementares,      // tab "1 - Dados Complementares", focus CbTipo
  ProximoControle,          // next control in tab order
  Nenhuma,                  // the formula memo keeps its Enter
};
AcaoEnter AcaoDoEnter(const LugarTecla& L);

// What Alt with a key does.
enum class AcaoAlt {
  Nenhuma,
  FocaVenda,
  Calendario,
  Excluir,
  AbreFiltro,
  AplicaFiltro,          // apply, the panel stays open
  AplicaEFechaFiltro,    // apply and close the panel
  Cancela,
  LimpaFiltro,
  Imprime,               // the stock listing
  FiltraEImprime,        // apply with preview
  Grava,
  Clona,
  Calculadora,
  Aba,
};
struct Atalho {
  AcaoAlt Acao = AcaoAlt::Nenhuma;
  QString Pagina;  // for Aba: the tab's object name
  QString Foco;    // the control focused afterwards (empty: none)
  QString Botao;   // the button that must be enabled (empty: none)
};
Atalho AtalhoAlt(int Tecla, bool FiltroVisivel);

// What a key down does before Alt: Ctrl+Delete is swallowed everywhere and any
// key with Ctrl alone in a grid (no grid moves or deletes a row by a Ctrl
// combination); in an edit Ctrl keeps copying and pasting. F1 opens the help.
enum class AcaoTeclaBaixa { Segue, Engole, Ajuda };
AcaoTeclaBaixa AcaoCtrl(int Tecla, TShiftState Shift, bool NaGrade);

// The F3 lookup of a grid column.
struct ConsultaF3 {
  QString Grade, Coluna;
  QString Tabela, Banco, ColunaMostrada, Direito, ColunaRetorno, CampoDestino;
  int Largura = 300;
  QString Titulo;
  QString ColunaDepois;  // the column selected afterwards (empty: keep)
};
std::optional<ConsultaF3> ConsultaDaColuna(const QString& Grade, const QString& Coluna);

// ---- Drop-down code lists

struct ListaCodigo {
  QString Campo;      // object name of the field
  QString Tabela;     // table (empty: the workstation's companies table)
  QString Coluna;     // column listed
  QString Banco;      // "rede", "tmp" or "local"
  QString Proximo;    // focus after a choice
  QString Retorno;    // focus when closed without a choice ("DbgEstoque": the product grid)
  int Altura = 6;     // in field heights
  bool MantemEntrada = false;  // keeps the keyboard on entry: the list drops by F3
};
const std::vector<ListaCodigo>& ListasDeCodigo();
const ListaCodigo* ListaDoCampo(const QString& Campo);
// The subgroup list: the group's pairs when the group has any, else every subgroup.
struct FonteLista {
  QString Tabela, Coluna, Filtro;
};
FonteLista FonteSubGrupo(const QString& Grupo, bool GrupoTemPares);

// ---- Product grid colours

struct CelulaEstoque {
  int Recno = 0;
  bool SoLeitura = false;     // a read-only field
  QString Campo;              // the column's field
  bool CodigoTravado = false; // codes cannot be changed
  QString TipoProduto;
  QString Ativo;
  double Minimo = 0, Saldo = 0;
  bool SelecionadaComFoco = false;
};
struct CorCelulaEstoque {
  TColor Fundo;
  TColor Fonte;
};
// The colours of a cell of the product grid, by the rules in order (a later
// rule overriding an earlier one), from the grid's own colours.
CorCelulaEstoque CorDaCelula(const CelulaEstoque& C, CorCelulaEstoque Padrao);
// The colours of a cell of the related-unit and hourly-price grids.
CorCelulaEstoque CorDaCelulaDetalhe(int Recno, bool SoLeitura, bool SelecionadaComFoco, CorCelulaEstoque Padrao);
constexpr TColor CorLinhaPar = 16773087;
constexpr TColor CorEntrada = 8454143;

// ---- Ordering by a title

// The list of every product (or of the filtered ones) ordered by the field.
QString SqlOrdenada(const QString& CondicaoFiltro, const QString& Campo);
QString PerguntaOrdenarEditando(const QString& Apelido, const QString& Campo, const QString& Estado);

// ---- Label lookups

struct ConsultaRotulo {
  QString Rotulo;   // label (or its icon)
  QString Tabela;   // the table name AbreTabela takes
  QString Direito;
  QString Modo;
};
std::optional<ConsultaRotulo> ConsultaDoRotulo(const QString& Rotulo);
// The condition of the tax-situation lookup of a product's company: the
// situations of that company and those of no company, in parentheses.
QString FiltroSituacaoTributaria(const QString& Empresa);

// ---- Tax tab captions

// The labels of the tax percentages whose captions the tax settings row
// (configsped) gives: an empty caption hides the label.
struct RotuloImposto {
  const char* Coluna;  // column of configsped
  const char* Rotulo;  // label of the register
};
const std::vector<RotuloImposto>& RotulosDeImposto();

// ---- CEST table

// Whether table tabcest has no row.
bool TabelaCestVazia(TZConnection* Conexao);
// Runs the CEST script of the program folder on the shared database when table
// tabcest is empty: only a script whose SHA-256 is on the update server's
// released list (LiberaCodigoBaixado; nobody is asked, the user is told the
// file's name and hash otherwise, and the decision is logged). False when
// nothing ran.
bool SemeiaTabelaCest(const QString& Apelido, TZConnection* Conexao, const QString& Arquivo);

// ---- Tax-burden table behind the NCM

// The workstation's ibptax table is missing or has no row.
bool TabelaIbptaxVazia(TZConnection* Conexao);
