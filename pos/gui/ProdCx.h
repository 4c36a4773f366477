#pragma once
// The product list of the sales screens "Relação de Produtos e Serviços"
// (TListaProdutosCaixa): the company's active products searched by description,
// code, sub-group, extra field, factory code, supplier, reference barcode or a
// reader field; their balances in the other companies of the group, from which
// the product may be taken; and, when the caller enables the price panel, the
// price by form of payment. The rules are in pos/ProdCxRegras.h.
#include <QList>

#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvForm.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "app/core/SessaoCaixa.h"
#include "pos/ProdCxRegras.h"
#include "pos/gui/ui_ProdCx.h"

class TListaProdutosCaixa : public TForm, public Ui::TListaProdutosCaixa {
  Q_OBJECT
public:
  // Sessao: the till's session, whose company, currency, price names, negative
  // stock and related units the list shows by; without one, the program's.
  TListaProdutosCaixa(const SessaoCaixa& Sessao, QWidget* owner = nullptr);
  explicit TListaProdutosCaixa(QWidget* owner = nullptr);
  ~TListaProdutosCaixa() override;

  // Shows the list of the company (the workstation's when empty) limited by the
  // extra condition; Captura "N" forbids taking a product from another company.
  // Resultado holds, before the call, the price choice of the last opening (it
  // stays unless Esc in the price grid empties it); the call returns it with the
  // product chosen (empty when none).
  EscolhaListaProdutos Mostrar(const QString& Empresa, const QString& Modulo, const QString& Condicao,
                               const QString& Captura);
  EscolhaListaProdutos Resultado;
  // The product's related units are shown when it is chosen (the session's
  // UsaUnidadeRelacionada unless the caller says).
  bool UnidadesRelacionadas;
  // What Mostrar does before showing: the company, the statement's condition,
  // the first products and the columns.
  void Prepara(const QString& Empresa, const QString& Modulo, const QString& Condicao, const QString& Captura);

  void FormCreate(QObject* Sender);

  TZQuery EstoqueCx;
  TDataSource DsEstoqueCx{&EstoqueCx};

  // Runs the product statement with the condition, order and limit.
  void MontarFiltroEstoque(const QString& Condicao, const QString& Ordem, const QString& Limite = QString(),
                           bool PeloIndiceDescricao = false);
  // The search fields: a character typed searches again (incremental search).
  void BuscaKeyPress(QObject* Sender, QChar& Key);
  void BuscaKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void EdReferenciaKeyPress(QObject* Sender, QChar& Key);
  void EdReferenciaExit(QObject* Sender);
  void EdLeitorKeyPress(QObject* Sender, QChar& Key);
  void DbgProdutoKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void DbgProdutoKeyPress(QObject* Sender, QChar& Key);
  void DbgProdutoTitleClick(TColumn* Column);
  // Choosing the current product (Enter, double click, "Transfere").
  void Escolhe();
  void BtTransfereEscolhaClick(QObject* Sender);
  void BtFinalizarClick(QObject* Sender);
  void BtRefazerClick(QObject* Sender);
  // The prices by form of payment.
  void MostraPreco();
  void DbgPrecoKeyPress(QObject* Sender, QChar& Key);
  void DbgPrecoKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  // The balances in the other companies (Alt+T, the capture button).
  void BtCapturaClick(QObject* Sender);
  void DbgCapturaKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void BtRecontaClick(QObject* Sender);
  // The size/colour balance window of the current product.
  void BtSaldoGradeClick(QObject* Sender);

private:
  struct Campo {
    QLineEdit* Edit;
    CampoBusca Tipo;
  };
  void formShow();
  void montaColunas();
  void aplicaFormatos();
  void mostraDetalhe();
  // The touch keypad over a search field (touch workstations).
  void tecladoNaBusca(QLineEdit* Busca);
  void buscaIncremental(CampoBusca Digitado, const TextosBusca& Textos);
  TextosBusca textos() const;
  void abreEscolha(const QString& Codigo, const QString& Empresa, const QString& Descricao,
                   const QString& CodigoFabrica, double Preco, const QString& Recno, const QString& Unidade);
  void centraPainel(QWidget* Painel);
  QString campo(const char* Nome) const;
  double numero(const char* Nome) const;
  void DbgProdutoDrawColumnCell(const QRect& Rect, int DataCol, TColumn* Column, TGridDrawState State);

  SessaoCaixa sessao_;
  QList<Campo> campos_;
  QString onde_, condicao_, ordem_, empresa_, modulo_;
  FiltroLista filtro_;
  bool capturaPermitida_ = true, otimizada_ = false, saldoMaior_ = false;
  int colunaDestaque_ = 3;
  QList<PrecoForma> precos_;
  // The product of the choice panel.
  QString recnoEscolha_;
};

// The till's product list (F2, the product button): the workstation's products
// except fixed assets and goods for own use, with the price panel when prices go
// by form of payment. Anterior: the sale's price choice of the last opening;
// Codigo: a code preset in the code field.
EscolhaListaProdutos ListaProdutosCaixa(QWidget* Pai, const QString& Condicao, bool PrecoPorForma,
                                        const EscolhaListaProdutos& Anterior, const QString& Codigo = QString());
// The same in the till's session, with its settings: prices by form of payment
// (PagamentoPrecoPercentual) and the related units shown (UsaUnidadeRelacionada).
EscolhaListaProdutos ListaProdutosCaixa(QWidget* Pai, const QString& Condicao, const SessaoCaixa& Sessao,
                                        const EscolhaListaProdutos& Anterior, const QString& Codigo = QString());
// The condition of the till's list: no fixed assets, no goods for own use.
QString CondicaoListaCaixa();
// The till screens' list for the sale in progress: the code chosen; the sale
// keeps the list's other choices (factory code, company taken from, price by
// form of payment, when the workstation prices by form of payment).
QString EscolheNaListaCaixa(TVendaEmCurso& Venda, const SessaoCaixa& Sessao, QWidget* Pai, const QString& Condicao,
                            const QString& Codigo = QString());
// The till screens' kit choice for the session's company: the kit's code,
// entered as if typed, with its number of kits made the sale's quantity (empty
// when nothing was picked; the quantity is then left alone).
QString EscolheKitCaixa(TVendaEmCurso& Venda, const SessaoCaixa& Sessao);
