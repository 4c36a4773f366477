#pragma once
// The till's prints (TCaixaImpressao): the receipt of a stored sale in the layout
// of the workstation's receipt type, the cash drawer, the change voucher, the
// credit voucher, the debt acknowledgement and the service receipt. A caller
// creates the print object, calls one method, and closes it when the method says
// so (Fecha); the object holds the datasets of the document being printed.
//
// Receipts are read back from the stored rows (venda/vendadet or os/osdet,
// recpag, cliente) and from the workstation's sale header work table
// (cfbalcao<machine>), composed as text lines and sent to the receipt printer:
// raw on the print object's own raw printer, through the text-printer lines
// (ImprimeTextoDos), to the target "LPT1", or through the printer driver
// (ConfiguraMemoImpressora). A receipt that does not reach its printer is told
// to the operator, who can reprint it (Reimprimir Venda); nothing stored is
// undone.
//
// What a receipt prints of the sale beyond its stored rows comes as an argument
// (VendaRecibo); its date and time come from one reading of the server's clock
// taken when the print starts (every copy and layout of that print shows it).
// The company, the user, the workstation (its settings and sale header rows, its
// receipt type and on/off options, the fixed message lines), its printers, the
// counter's paper and title, the forms of payment signed for, the sale's note
// text, the gourmet heading and foot lines, the company's logo and the
// connections are the session's the print object was made with; the text a
// layout composes is the object's own (Texto), never a shared memo, and so are
// its raw printer, the document title a roll prints and the A4 note it made.
//
// The template prints (the thermal receipt of templates, the quotation's
// template, the vouchers and tickets of templates) fill the queries of the
// program's template pool (DbFrp, reports/DbFastReport.h): the template runner
// (ExecutaRelatorioFast) hands its templates that pool and no other.
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "app/core/SessaoCaixa.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvCurrency.h"
#include "platform/KvRawPrinter.h"
#include "reports/RegistroConsulta.h"

class QObject;
class QWidget;
class TFormularioImpressao;

// The closing line of the change voucher and the promotional line of the 10 cm
// roll: the system's name and its site between arrows.
QString LinhaPropaganda(int Largura);

// The cash-in voucher: chooses the printer by the session's active system (the
// salon systems through SelecionaImpressora, the till systems through
// AtivaImpressora with the program's consumer-note or local printer: the
// voucher is printed from the cash-in screen, off the sale's road), then prints
// the voucher template with the value, the form, the purpose and the logo and
// name of the session's company.
void ImprimeComprovanteEntrada(const SessaoCaixa& Sessao, const QString& Valor, const QString& Forma,
                               const QString& Finalidade);
// The same for Empresa, in the program's session (the screens off the till's road).
void ImprimeComprovanteEntrada(const QString& Empresa, const QString& Valor, const QString& Forma,
                               const QString& Finalidade);

// The calling screen is minimised while a page note runs and maximised after it;
// the screens' layer installs how.
void MinimizaOrigem(QObject* Origem, bool Minimiza);
void DefineEstadoOrigem(std::function<void(QObject* Origem, bool Minimiza)> Estado);

// The sale a receipt is printed for: its number, and its client's and seller's
// names as the till holds them (a receipt without the consumer's CPF prints the
// stored client's trade name instead of Cliente).
struct VendaRecibo {
  QString Numero;
  QString Cliente;
  QString Vendedor;
  // A document stored before (a reprint, the movement screen), not the sale
  // the till is taking now: the consumer typed at the till is not its own.
  bool Guardado = false;
};

class TCaixaImpressao {
public:
  // Prints in Sessao: reads its workstation's settings (FormCreate).
  explicit TCaixaImpressao(const SessaoCaixa& Sessao);
  // Prints in the program's session (the screens and reports off the till's road).
  TCaixaImpressao();
  ~TCaixaImpressao();

  // Opens the document (Venda.Numero of Empresa in TabCab and TabDet) and prints
  // it in the layout of the session's receipt type (Config.CaixaPapel), once per
  // copy. False when a print failed (the operator was told). Fecha() tells
  // whether the caller closes the print object now.
  bool NotaVenda(const QString& TabCab, const QString& TabDet, const QString& Empresa, const VendaRecibo& Venda,
                 const QString& Modo, QObject* Origem, double Troco, const QString& TipoForcado,
                 const QString& TabReceber, const QString& TipoDocumento);
  // The sale of the session's company, printed.
  bool Executar(const VendaRecibo& Venda);
  // Closes the datasets.
  void FormClose();
  bool Fecha() const { return fecha_; }
  // What this object prints from now on is a stored document (a layout called
  // on its own for one): its receipt prints its own consumer.
  void DocumentoGuardado() { guardado_ = true; }
  // Why the last print failed; empty after a success.
  QString Falha() const { return falha_; }
  // Ok as it is; a print that failed (Ok false) is told to the user with its
  // reason, the default one when the layout gave none, naming the document
  // Numero, Conselho said after "Verifique a impressora". The layouts
  // themselves fail in silence: whoever prints one with no word of its own
  // after it says so through this.
  bool AvisaSeFalhou(bool Ok, const QString& Numero, const QString& Conselho = QString());
  // The lines the last text layout composed (and printed, unless it only
  // composes): a receipt of the memo layouts, the card paper, a voucher, the
  // debt acknowledgement of the thermal kinds appended to the receipt before it.
  const QStringList& Texto() const { return texto_; }

  // Cash drawer.
  bool AbrirGavetaNaoFiscal(const QString& Tipo);
  bool AbrirGavetaEpsonRede();

  // Vouchers.
  bool ImprimirTroco(Currency Valor);
  bool ImprimirContraVale(const QString& Tipo, const QString& Impressora, const QString& Venda, const QString& Valor,
                          const QString& Cliente, const QString& Vendedor, const QString& Documento);
  // The debt acknowledgement: the thermal kinds append it to Texto without
  // printing it (the receipt layouts print it after their receipt);
  // BEMATECH - MP20MI prints it raw.
  bool ImprimirReconhecimentoDivida(const QString& Documento, const QString& Cliente, const QString& Vencimento,
                                    Currency Valor, const QString& CreditoRestante, const QString& Tipo,
                                    const QString& Forma = QString());
  // The acknowledgement through its template, printed at once.
  bool FastReconhecimentoDivida(const QString& Documento, const QString& Cliente, const QString& Vencimento,
                                const QString& Valor, const QString& Limite, const QString& Impressora,
                                const QString& NaoUsado = QString());
  bool BobinaComprovanteServico(const QString& Numero, const QString& Empresa);

  // Receipt layouts composed in Texto and printed as a whole.
  bool TermicaBobina4200_48col_7pixs(const QString& Origem, const QString& TabCab, const QString& TabDet,
                                     const QString& Empresa, const QString& Numero, const QString& TabReceber,
                                     const QString& Observacao);
  bool TermicaBobina4200_48col_7pixs2L(const QString& Origem, const QString& TabCab, const QString& TabDet,
                                       const QString& Empresa, const QString& Numero, const QString& TabReceber,
                                       const QString& Observacao);
  bool TermicaBobina4200_41col_8pixs(const QString& Origem, const QString& TabCab, const QString& TabDet,
                                     const QString& Empresa, const QString& Numero, const QString& TabReceber);
  bool Termica48Desc2linhas(const QString& Titulo, const QString& TabCab, const QString& TabDet, const QString& Empresa,
                            const QString& Numero, const QString& Modo, const QString& TabReceber);
  bool Generica48Desc2linhas(const QString& Titulo, const QString& TabCab, const QString& TabDet,
                             const QString& Empresa, const QString& Numero, const QString& Modo,
                             const QString& TabReceber);
  bool ImprimirEpsonT20(const QString& Origem, const QString& TabCab, const QString& TabDet, const QString& Empresa,
                        const QString& Numero);
  // Composes Texto only; the caller prints it.
  void ImprimirBobinaCartao(const QString& Origem, const QString& TabCab, const QString& TabDet, const QString& Empresa,
                            const QString& Numero);

  // Roll layouts on the raw printer.
  bool ImprimirBobina12cmSemBarra(const QString& Variante);
  bool ImprimirBobina16();
  bool ImprimirBobina10Cm(const QString& Origem);
  bool ImprimirBobina(const QString& Origem, const QString& TabCab, const QString& TabDet, const QString& Empresa,
                      const QString& Numero);
  bool ImprimirBobina12cm(const QString& Origem, const QString& TabCab, const QString& TabDet, const QString& Empresa,
                          const QString& Numero);
  bool ImprimirBobina7cm(const QString& Origem, const QString& TabCab, const QString& TabDet, const QString& Empresa,
                         const QString& Numero);
  bool ImprimirBobinaDiretoImpressora(const QString& TipoDocumento);

  // Receipts through report templates: the thermal receipt of the receipt type
  // "Bobina Térmica FastReport" (sales, service orders, quotations, counter
  // notes), the till's alternative receipt of the template Modelo, and the
  // dispatch or custody note on the A4 note.
  bool BalcaoFastReportImp(const QString& Titulo, const QString& TabCab, const QString& TabDet, const QString& Empresa,
                           const QString& Numero, const QString& TabReceber, const QString& Observacao, double Troco,
                           int Vias);
  bool ImpressaoExtraCaixa(const QString& Modelo, const QString& TabCab, const QString& TabDet, const QString& Empresa,
                           const QString& Numero, QWidget* Componente = nullptr);
  void ImpNotaExpedicao(const QString& SqlCabecalho, const QString& SqlItens, const QString& Modo, double Quantidade,
                        int Vias, const QString& Numero, const QString& Tipo);

  // Delivery and fast-food orders of a stored sale.
  bool DeliveryTermica(const QString& Empresa, const QString& Numero, const QString& NaoUsado, const QString& Modo,
                       const QString& Impressora, const QString& Cliente, const QString& Motoboy, Currency Valor1,
                       Currency Valor2, Currency Troco, const QString& Forma1, const QString& Forma2,
                       int Vias, int TempoEntrega);
  bool DeliverySimples(const QString& Empresa, const QString& Numero, const QString& NaoUsado, const QString& Modo,
                       const QString& Impressora, const QString& Cliente, const QString& Local, int Vias);
  bool NotaFastFood(const QString& NaoUsado, const QString& Numero, const QString& Impressora, const QString& Tipo,
                    bool SorteiaSenha, int Vias, double Troco, double Total, double ContraVale);

  // Page layouts: the A5 note, the A4 note, the letter layouts of 80 and 135
  // columns; FormShow runs again the A4 note this print object made, while its
  // run still holds it (another print's note is not its own).
  void NotaSimplesA5();
  void ImprimirNotaA4();
  bool ImprimirCartaRapido(const QString& TipoDocumento);
  bool ImprimirCartaRapidoComprimida(const QString& TipoDocumento, const QString& Numero);
  void FormShow();

  // Counter notes of a quotation (OrcamentoX, OrcamentoDetX) on the raw printer;
  // CampoObservacao is the screen's text of payments and remarks.
  bool BalcaoImprimirBobina(const QString& Variante, const QString& CampoObservacao);
  bool BalcaoImprimirBobina16(const QString& Variante, const QString& CampoObservacao);
  bool BalcaoImprimirBobina12cm(const QString& Variante, const QString& CampoObservacao);
  bool BalcaoImprimirBobina12cmSemBarra(const QString& Variante, const QString& CampoObservacao);
  bool BalcaoImprimirBobina7cm(const QString& Variante, const QString& CampoObservacao);
  bool BalcaoImprimirBobina4200(const QString& Variante, const QString& CampoObservacao);
  bool BalcaoImprimirBobina4200TotItem(const QString& Variante, const QString& CampoObservacao);
  bool BalcaoImprimirCartaRapido(const QString& CampoObservacao);
  bool BalcaoImprimirCartaRapidoComprimida(const QString& CampoObservacao);
  // The quotation note in the layout of the session's counter paper
  // (Config.BalcaoPapel); its amounts are those of the stored quotation.
  bool NotaOrcamento(const QString& Numero, const QString& Cliente, const QString& Vendedor, const QString& Titulo,
                     const QString& Empresa, const QString& CampoObservacao);
  // The note of a restaurant counter sale by printer kind.
  bool NotaBalcao(const QString& Tipo, const QString& Impressora, const QString& Numero, const QString& Empresa,
                  double Troco, int Vias);

  // The quotation of the counter note layouts and their spare query.
  std::unique_ptr<TZQuery> OrcamentoX, OrcamentoDetX, ConsultaX;

  // The datasets of the document being printed.
  TZQuery VendaX, VendaDetX, Cliente, RecPag, ConfigBalMaq;

  // Settings read at creation.
  QString ObsOrcamento;
  int Vias = 1;
  bool RazaoSocial = false;
  QString Modo;
  double Troco = 0;
  QObject* Origem = nullptr;

private:
  // Marks a print under way: the outermost one reads the server's clock into
  // agora_, the layouts and copies it runs print that reading.
  struct Relogio {
    explicit Relogio(TCaixaImpressao& c);
    ~Relogio();
    Relogio(const Relogio&) = delete;
    Relogio& operator=(const Relogio&) = delete;
    TCaixaImpressao& c;
  };
  void abreDocumento();
  // The workstation's sale header row as the document's receipt reads it: for
  // a stored document, the consumer (cpf, cliente, endereco) and the payments
  // (pagamento1 to 4, forma1 to 4) are the document's own, the CPF its fiscal
  // note named and the money its till rows took, never those typed at the
  // till for the sale in progress.
  RegistroConsulta balcaoDaNota(const QString& TabCab, const QString& Empresa, const QString& Numero) const;
  // Whether the session's printer of consumer notes is one of the program's printers.
  bool notaConsumidorInstalada() const;
  bool falhou(const QString& motivo);
  bool enviaBruto(const QStringList& linhas, bool padrao);
  bool enviaTextoDos(const QStringList& linhas);
  // Prints Texto through the printer driver or raw, by the printer kind.
  bool imprimeMemo(const QString& tipo, int tamanho);

  // The document kind the page notes and the 10 and 16 cm rolls print as their
  // title: the kind the print was asked with, else the kind of its table.
  QString tipoDocumento_;
  // The raw printer of this print object: a job on the default printer takes
  // the default's name; a receipt of the sale (NotaVenda) goes to the session's
  // printer of consumer notes when it is installed, an admission ticket to its
  // printer; with no name the default printer prints.
  TRAWPrinter bruto_;
  // The sale of the receipt being printed (its client the stored trade name when
  // no CPF was typed).
  VendaRecibo venda_;
  // The document printed is a stored one (see VendaRecibo::Guardado).
  bool guardado_ = false;
  MomentoServidor agora_;
  int nivelImpressao_ = 0;
  SessaoCaixa sessao_;
  QStringList texto_;
  // The company's logo the page notes print: the session's look.
  QImage logo_;
  // The A4 note this object made last (a sale's, a quotation's, a dispatch's),
  // alive while its run or preview holds it.
  std::weak_ptr<TFormularioImpressao> notaA4_;
  // The fixed message lines of the receipts (the workstation's Fiscal01 to
  // Fiscal03), read when the object was made.
  QStringList fiscal_;
  QString tabCab_, tabDet_, empresa_, numero_;
  bool fecha_ = true;
  QString falha_;
};
