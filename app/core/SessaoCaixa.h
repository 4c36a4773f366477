#pragma once
// The till's session: who works, for which company, at which workstation, as
// which system, and on which connections. One read-only value made when a till
// screen opens (or a test or benchmark starts), from what the login and the
// workstation's settings loaded (SessaoCaixaDoPrograma, pos/CxArq.h), and handed
// down the road of a sale: the till's data module is made over it (TCaixaDb),
// the item entry and its rules read it there, the payment gets it in its
// arguments (ArgumentosPagamento::Sessao), the posting through them, the receipt
// and the NFC-e as arguments. Nothing on that road reads the logged user, the
// workstation's company, its number or the program's connections from a global.
//
// The settings the road reads are the session's too (ConfiguracaoCaixa): what
// the program loaded when the session was made, each under the name of the
// setting it holds.
//
// The company is the workstation's when the session was made; a window that
// chooses another (Alt+E at the till, the information panel) gives the data
// module the new one (TCaixaDb::MudaEmpresa), which no sale has begun with yet.
#include <functional>

#include <QImage>
#include <QString>
#include <QStringList>

#include "app/core/FrmVariaveis.h"
#include "platform/KvCurrency.h"

class TZConnection;

// The loaded settings the till's road reads, each named as the setting (and the
// program-wide value) it comes from.
struct ConfiguracaoCaixa {
  bool caixavendasemserial = false;  // network option: products kept by serial may be sold without one
  bool TemSerie = false;             // table serie holds rows
  bool UsaUnidadeRelacionada = false;
  bool PagamentoPrecoPercentual = false;  // prices by form of payment: items come from the product list
  bool emitirnfcefinalvenda = false;
  bool estoqueexcluirreferencia = false;  // a reference barcode serves once
  bool EstoqueNegativo = false, estoquenegativoorcamento = false, AlertaSaldoNegativo = false;
  double DolarDia = 0;  // the dollar rate of the day (0: none loaded)
  // The scale: the model on this workstation, its port and speed (the index of
  // the speeds offered), the barcode prefixes, whether a scale barcode carries
  // the weight (caixacodbalancapeso) or the price.
  QString Balanca, PortaBalanca, CodigoFilizola, CodigoToledo, codigopesagemautomatico;
  int BalancaBaudrate = 0;
  bool caixacodbalancapeso = false;
  QString metodoaproximacao;  // "T": line totals are truncated to cents, else rounded
  QString titulovendedor;     // the seller's caption
  QString CaixaPapel;      // the till's printer
  QString CaixaPapelOrdemServico;  // the printer of a service order's receipt
  // The shop's receipt template for CaixaPapel (impressaotipo's nomeformulario of
  // the active row titled as the paper); empty: the program's layout.
  QString FormularioImpressaoCaixa;
  // The end of a paid sale: the TEF kind configured ("" without TEF), the CF-e
  // SAT issued at the end of each sale, the consumer's CPF asked for the fiscal
  // document (notafiscalpaulista), the drawer opened after the receipt, and the
  // forms of payment whose term instalments print a debt acknowledgement (upper
  // case, as the setting is read).
  QString TipoTef;
  bool emitircfesatfinalvenda = false;
  bool notafiscalpaulista = false;
  bool GavetaNaoFiscal = false;
  QString FormaPagamentoComprovante;
  // What the receipts print: the currency's symbol, the company's three
  // heading lines (name and two address lines), the till's receipt title, and
  // whether the simple receipt leaves out the goods given back in an exchange.
  QString SimboloMoeda;
  QString titulocaixa;
  bool vendanotasimplesnaoimprimetroca = false;
  QString LinhaEmpresa1, LinhaEmpresa2, LinhaEmpresa3;
  // The payment: the commission kept per product (else the seller's), a
  // captured quotation kept when converted (convorcsemapagar), the sale's
  // results centres, account and form for receivables, the main card, the
  // largest discount in percent (0: none), the instalment days of the
  // settings (Parcela1 to Parcela7, days as text), the price names and the
  // default forms of the fields 2 to 4.
  bool ComissaoProduto = false;
  bool convorcsemapagar = false;
  QString VendaCustoPrincipal, VendaCustoSecundario, VendaContaCliente, VendaFormaPagamento;
  QString CartaoPrincipal, CartaoSecundario;  // the results centres of card fees
  double DescontoMaximo = 0;
  double lucrominimovenda = 0;  // the least average profit in percent before a sale asks a release
  // The change and the quantity of one item above which the till asks the
  // cashier to confirm, "Não" by default (0: never asks).
  Currency caixatrococonfirmar = 1000;
  double caixaqtdeconfirmar = 1000;
  QString Parcela1, Parcela2, Parcela3, Parcela4, Parcela5, Parcela6, Parcela7;
  QString NomePrecoVenda, NomePrecoPromocao, NomePrecoRevenda, NomePrecoPromocaoRevenda;
  QString CaixaForma2, CaixaForma3, CaixaForma4;
  // The receipts' printers and layouts: the workstation's printer for consumer
  // notes and its default printer, the counter's printer and receipt title, the
  // forms of payment whose receipt carries a line to sign, the sale's note
  // text, and the heading and foot lines of the gourmet receipt.
  QString ImpressoraNotaConsumidor, ImpressoraPadraoLocal, BalcaoPapel, titulobalcao;
  QString EnviarCaixaPapel;  // the paper of the counter's note sent to the till
  QString FormaPagamentoAssinatura, VendaMemo;
  int gourmetqtdelinhastopo = 0, gourmetqtdelinhasRodape = 0;
  // The payment's further settings: the form given for change credit, the cash
  // forms shown, the loyalty form, the CFOP written on the NFC-e header, the
  // client's form of payment updated by the sale, the current account bound to
  // receivables, and due dates moved to the next working day.
  QString FormaPagamentoTroca, formapagamentofidelidade, CaixaCfopNfcecab;
  bool cxexibirformasdinheiro = false, atualizarformapagcliente = false;
  bool caixacapturaalteradesconto = false;  // network option: a captured sale's discount may be changed
  bool contacorrenteviculada = false, mudadiautil = false;
  QString modelodocfiscalcx;  // the fiscal document the till issues
  QString UnidadeInteira;     // units sold only whole
  // The NFC-e: the country, PIS/COFINS required, the Poynt terminal, and
  // numbering kept per company (whether the ICMS comes from the shop's own
  // formula is the issuing company's box, read with the note).
  QString pais;
  bool nfeexigepiscofins = false, poyntativo = false;
  bool NumeracaoMultiEmpresa = false;
  // What the NFC-e prints and carries: the state of the tax estimates (IBPT),
  // the seller in the notes, the items on the DANFE and each on one line, the
  // CFOP required on items, the supplier's code sent, the serials in the items,
  // and the activities whose IPI enters the ICMS base.
  QString EstadoIbptax, atividadenfeipibaseicms;
  bool nfeexibirvendedorobs = false, nfceexibiritens = false, nfceimpitemumalinha = false;
  bool cfopobrigatorionositens = false, nfceenviarcodfornecedor = false, nfeexibirseriaisitens = false;
  QString EstadoEmpresa;  // the company's state (UF)
  QString TipoPrecoAplicar;  // the price columns the information panel may apply ("1" or empty: the first)
  bool imprimerazaosocial = false;  // workstation option: the A4 note heads with the client's legal name
  // A sold item's earlier raw-material consumption is undone before it is written again.
  bool brisvelfichatecnicabaixaconstante = false;
  bool TrocoRelogio = false;  // network option: the change window counts down its closing
  // The TEF receipts: the copies printed, the company's heading on each copy,
  // the printer's guillotine cut.
  int viatef = 0;
  bool tefcabecalhovia = false, tefimpressoraguilhotina = false;
  // The workstation's options that are on and the logged user's rights, as keys
  // in lower case.
  QStringList ListaConfigLocal, ListaDireitos;

  // The setting ParcelaN (1 to 7) as whole days; -1 when it is empty.
  int DiasParcela(int N) const {
    const QString* p[] = {&Parcela1, &Parcela2, &Parcela3, &Parcela4, &Parcela5, &Parcela6, &Parcela7};
    if (N < 1 || N > 7 || p[N - 1]->trimmed().isEmpty()) return -1;
    return p[N - 1]->trimmed().toInt();
  }
  // Prices kept in dollars take this rate (1 when none).
  double Dolar() const { return DolarDia > 0 ? DolarDia : 1; }
  bool ConfigLocalAtiva(const QString& Chave) const { return ListaConfigLocal.contains(Chave.toLower()); }
  bool TemDireito(const QString& Chave) const { return ListaDireitos.contains(Chave.toLower()); }
  // Whether the code begins with one of the scale barcode prefixes.
  bool CodigoDeBalanca(const QString& Codigo) const {
    return (!CodigoFilizola.isEmpty() && codigopesagemautomatico.isEmpty() && Codigo.startsWith(CodigoFilizola)) ||
           (!CodigoToledo.isEmpty() && Codigo.startsWith(CodigoToledo));
  }
};

// The look the till's windows and receipts take, as the program had it when the
// session was made: the theme's solid colour and its font colour, the
// company's logo, the system's own logo (shown when the company has none), and
// the key of the module whose button pictures the till shows, and the theme's
// gradient picture with the font colour written over it.
struct AparenciaCaixa {
  TColor Cor = 0x575757;
  TColor CorFonte = clWhite;
  TColor CorFonteDegradee = clWhite;
  QImage LogoEmpresa, LogoSistema, Degradee;
  QString ChaveModulo;
};

struct SessaoCaixa {
  TLogin Login;          // the logged user
  QString Empresa;       // the workstation's company (its description)
  QString Maquina;       // the workstation's number ("" on a single workstation)
  QString TabelaConfig;  // the workstation's settings table (configgrl + number)
  QString SistemaAtivo;  // the system the program runs as ("Frente de Caixa", "Mercado", ...)
  QString Modulo;        // the module's name
  QString Ip;            // the workstation's network address
  QString EmailAssinatura;  // the reply address of the user's e-mails
  // The shared database; the workstation's own database holding the work
  // tables of the sale (items, header; Rede when it has none); the scratch
  // tables (serials typed, instalments; Rede when none).
  TZConnection* Rede = nullptr;
  TZConnection* Local = nullptr;
  TZConnection* Tmp = nullptr;
  ConfiguracaoCaixa Config;  // the settings loaded
  AparenciaCaixa Aparencia;  // the look
  // The customer pole display of the workstation (line, column, text). The
  // program drives no such device: nothing is written unless one is given here
  // (a test gives its own and reads what the till shows on it).
  std::function<void(int Linha, int Coluna, const QString& Texto)> DisplayCliente;

  const QString& Apelido() const { return Login.Apelido; }
  // The pole display is written only with the workstation's option
  // displaytorregertec on.
  void EscreveDisplayCliente(int Linha, int Coluna, const QString& Texto) const {
    if (DisplayCliente && Config.ConfigLocalAtiva(QStringLiteral("displaytorregertec")))
      DisplayCliente(Linha, Coluna, Texto);
  }
  // A work table of this workstation: the prefix in lower case and the number
  // ("a0" without one), as the schema names them (itbalcao, tempserial ...).
  QString TabelaMaquina(const QString& Prefixo) const {
    const QString numero = Maquina.trimmed().toLower();
    return Prefixo.toLower() + (numero.isEmpty() ? QStringLiteral("a0") : numero);
  }
};
