#pragma once
// The movement data module (TEstoqueArq): the datasets of the movement documents
// screen (the document headers, the items kept with the sales and with the
// service orders, the financial entries, a product row, the print and label rows
// and the freight row), their declared fields with the captions, formats, masks
// and grey marks of each column, the calculated fields, the moves from one
// document to the next and the small field rules every column shares.
//
// The module is made over the movement in progress (MovimentoEmCurso) and the
// session of the screen that owns it, and reaches that screen only through the
// view it is given (TelaMovimento): it runs, and is tested, without a window.
// One module lives as long as its screen.
//
// Messages begin with the session user's nickname; a refusal stores nothing.
#include <QDate>
#include <QHash>
#include <QString>
#include <functional>
#include <vector>

#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "stock/EstMovRegras.h"

// What the module needs of the movement screen.
class TelaMovimento {
public:
  virtual ~TelaMovimento() = default;
  // The window caption, read and written by the moves between documents.
  virtual QString Legenda() const = 0;
  virtual void DefineLegenda(const QString& Legenda) = 0;
  // The first panel of the status bar.
  virtual void EscreveStatus(const QString& Texto) = 0;
  // The discount percentage edit EdDescontoPercentual.
  virtual void MostraDescontoPercentual(const QString& Texto) = 0;
  // Whether the item grid is shown (its items are loaded only then).
  virtual bool ItensVisiveis() const = 0;
  // The field of the financial grid's column the entries are ordered by.
  virtual QString CampoOrdemFinanceiro() const = 0;
  // Dresses the financial grid and the item grid after they were loaded.
  virtual void VesteFinanceiro() = 0;
  virtual void VesteItens() = 0;
  // The screen's cancel (a refused date change ends the edit).
  virtual void CancelaEdicao() = 0;
};

// One declared field: its column, type, size and what the grids show.
struct CampoMovimento {
  enum Marca : unsigned {
    Calculado = 1,
    Oculto = 2,
    SoLeitura = 4,
    Cinza = 8,
    Centro = 16,
    Direita = 32,
  };
  const char* Coluna;
  TFieldType Tipo;
  int Tamanho = 0;
  const char* Rotulo = "";
  const char* Formato = "";
  const char* Mascara = "";
  unsigned Marcas = 0;
  int Largura = 0;
  const char* Texto = "";     // the text rule (OnSetText)
  const char* Validacao = ""; // the check (OnValidate)
};
// The declared fields of each dataset of the module (Venda, VendaDet, OsDet,
// RecPag, Estoque, ImpTmp, Etiqueta, Frete).
const std::vector<CampoMovimento>& CamposMovimento(const QString& DataSet);

class TEstoqueArq {
public:
  TEstoqueArq(TelaMovimento& Tela, MovimentoEmCurso& Movimento, const SessaoMovimento& Sessao);
  ~TEstoqueArq();
  TEstoqueArq(const TEstoqueArq&) = delete;
  TEstoqueArq& operator=(const TEstoqueArq&) = delete;

  TZQuery Venda, VendaDet, OsDet, RecPag, Estoque, ImpTmp, Etiqueta, Frete;
  TDataSource DsVenda{&Venda}, DsVendaDet{&VendaDet}, DsOsDet{&OsDet}, DsRecPag{&RecPag}, DsEstoque{&Estoque},
      DsImpTmp{&ImpTmp}, DsFrete{&Frete};

  const SessaoMovimento& Sessao() const { return sessao_; }
  MovimentoEmCurso& Movimento() { return mov_; }
  // The item dataset of the type chosen (DatasetItens).
  TZQuery& Itens() { return mov_.Tipo.ItensOs ? OsDet : VendaDet; }
  TDataSource& DsItens() { return mov_.Tipo.ItensOs ? DsOsDet : DsVendaDet; }

  // Kept for the client and price rules of the header and items: the client's
  // price column and the client-check marker ("F": test the client again).
  QString TabelaPrecoCliente, ClienteLiberado;
  // Options read at creation.
  bool ItemJaLancado = false, LancarKitProducao = false, ExibirMargemAbaixo = false;
  bool CalculoIcmsSubstituicao = false;

  // ---- The type's setup: the columns as the module declares them, then the
  // type's captions, visibility and rules (the handlers bound by name).
  void AplicaTipo(const ConfiguracaoTipo& Tipo);
  // The rule bound to a field's text and check (empty: none).
  QString RegraDe(const TField* Campo) const;
  QString ValidacaoDe(const TField* Campo) const;

  // ---- The list and the items.
  // Opens the list of the type ordered by Campo (a column); the statement opened.
  ConsultaMovimento MontaMovimento(const QString& Campo);
  // Counts the documents the list would show without its limit (kept in the
  // movement's list) and returns the count.
  qint64 ContaMovimento();
  // Loads the items of the current header ordered by Ordem.
  void MontaDetalhe(const QString& Ordem);
  // The statements last opened on the list and the items.
  const ConsultaMovimento& UltimaLista() const { return ultimaLista_; }
  const ConsultaMovimento& UltimosItens() const { return ultimosItens_; }

  // ---- Moving between documents and the financial entries.
  void ScrollVenda();
  void Debitos(const QString& Coluna);
  // The header row read into the movement's document.
  void LeDocumento();

  // ---- Calculated fields.
  void VendaCalcFields(TDataSet* Dados);
  void RecPagCalcFields(TDataSet* Dados);
  // The name shown for a header: the customer's, the prospect's or the
  // supplier's trade name by their ids, else the header's client text.
  QString NomeDoCliente(qint64 IdCliente, qint64 IdClipot, qint64 IdFornecedor, const QString& Cliente);

  // ---- The rules every column shares.
  void ReadOnly(TField* Campo, const QString& Texto);
  void DataNula(TField* Campo, const QString& Texto);
  void DataHoraNula(TField* Campo, const QString& Texto);
  void DataValida(TField* Campo, const QString& Texto);
  void Maiusculas(TField* Campo, const QString& Texto);
  void AlteraLivre(TField* Campo, const QString& Texto);
  void UseF3(TField* Campo, const QString& Texto);
  void DetalheScroll(TDataSet* Dados);
  static void Alinhamento(TField* Campo, const QString& Palavra);

  // ---- The percentage discount typed for the current document: refused
  // (naming it) when it has financial entries or the text is no percentage;
  // otherwise the header's discount and total are written and the list
  // refreshed on the same document.
  AvisoMovimento DescontoPercentual(const QString& Texto);

  // The return work table (detx) made again, empty, in the temporary database.
  void RecriaDevolucoes();

private:
  void declaraCampos(TZQuery& q, const QString& Nome);
  void vesteCampos(TZQuery& q, const QString& Nome);
  void ajustesDeCriacao();
  void aplicaAtributos(TZQuery& q, const QMap<QString, AtributosCampo>& Atributos);
  void ligaRegra(TField* f, const QString& Regra);
  void ligaValidacao(TField* f, const QString& Validacao);
  void aviso(const QString& Texto, const QString& Titulo = QStringLiteral("Atenção"),
             const QString& Tipo = QStringLiteral("OK"));
  void abre(TZQuery& q, const ConsultaMovimento& c);
  void guardaData(TField* Campo, const QString& Texto, bool ComHora);

  TelaMovimento& tela_;
  MovimentoEmCurso& mov_;
  const SessaoMovimento& sessao_;
  QHash<const TField*, QString> regras_, validacoes_;
  ConsultaMovimento ultimaLista_, ultimosItens_;
  TZQuery nomes_;  // the name and service-order lookups of the calculated fields
  QDate hojeServidor_;  // the server's date, read when the entries' first row is calculated
  bool hojeLido_ = false;
  // The names and service-order values of the rows of the list as it was opened:
  // read once for all of them when it opens, as each row would read them.
  QHash<QString, QString> lidosNaLista_;
  void leNomesDaLista();
};
