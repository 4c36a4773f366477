#pragma once
// Rules of the NFC-e screen (TNotaFiscalEletronicaConsumidor) without widgets: the
// register list's statement from the filter, the picture of a state, the status
// bar text of the component's status, the item tax-code questions, the checks of
// the referenced documents and of the XML download parties, and the small text
// helpers of the screen. Plain values in and out; the statements are built with
// every typed text escaped (EntreAspas), so a client named O'BRIEN or with a
// backslash is stored and found as typed.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "common/core/NumeroDigitado.h"

class TNFe;

namespace nfcetela {

// The list filter as typed. Dates are the masked texts "dd/mm/yyyy hh:nn" (blank
// or with a zero day when not given). NumeroMovimento is the management menu's
// extra condition (empty on the screen).
struct FiltroLista {
  QString Status = QStringLiteral("Autorizado");
  QString Empresa, NotaFiscal, Cliente;
  QString EmissaoInicio, EmissaoFim;
  QString NumeroMovimento;
};

// The statement's tail after "select * from danfe " for the filter; empty with
// the message in *Erro when only one date is given.
QString CaudaFiltro(const FiltroLista& Filtro, QString* Erro);

// A period's bound typed "dd/mm/yyyy hh:mm" (or with its time left blank) as a
// quoted SQL moment, "null" when it is no date. The start is that minute (or
// day); the end is the moment after it, to compare with "<": movements carry
// seconds, so an end of 23:59 takes the sale of 23:59:30.
QString MomentoDoPeriodoSql(const QString& Texto, bool Fim);

// The two days ("dd/mm/yyyy") of the period whose coupons a note refers to, as
// SQL dates into De and Ate. A field left wholly empty is no day (null: no
// coupon is of the period); a day typed in part or no day at all ("  /03/2024",
// "00/03/2024", "31/02/2024") is refused: the message naming the field comes
// back, and nothing is to be included.
QString DiasDoPeriodoDosCupons(const QString& Inicio, const QString& Fim, QVariant& De, QVariant& Ate);

// The item's tax code as the note's branches read it: the CSOSN of a company in
// the Simples Nacional (CRT 1) typed without its origin ("102") gets origin 0
// ("0102"), as does the CST of a company of the normal regime ("60" is "060");
// every other code is kept as stored.
QString CodigoTributarioDigitado(const QString& Codigo, bool SimplesNacional);
// The item's PIS or COFINS situation code as the note's branches read it: a
// code stored without its leading zero ("6") is that code ("06"); every other
// code is kept as stored.
QString CstContribuicaoDigitado(const QString& Codigo);
// The refusal of a note whose item Produto holds in Campo ("o código CST do
// PIS") a code that is not in its table.
QString TextoCodigoForaDaTabela(const QString& Produto, const QString& Campo, const QString& Codigo);
// The field a PIS or COFINS code (Imposto) comes from, as that refusal names it:
// the item's own ("o código CST do PIS") or the settings' default.
QString CampoCstContribuicao(const QString& Imposto, bool DoItem);

// A paper note (model 01 or 02) a note refers to, as the references page
// stored its model, series and number: a blank model is 01, a blank series 0
// (the layout's "zero when it has none"). Recusa names the reference (by
// Numero) when the model is neither 01 nor 02, the series is no number from 0
// to 999 or the number none from 1 to 999999999: sent as model 01, series 1,
// the reference would name another note, and without its number it was left
// out of the note. The month of issue goes as AAMM: typed with a separator it
// is month and year ("03/24", "3/2024"), four bare digits are already AAMM;
// no month from 01 to 12 is refused too (the note would name another month).
struct NotaPapelReferenciada {
  int Modelo = 1;
  int Serie = 0;
  int Numero = 0;
  QString AAMM;
  QString Recusa;
};
NotaPapelReferenciada NotaPapelDaReferencia(const QString& Modelo, const QString& Serie, const QString& Numero,
                                            const QString& MesEmissao);
// The same of a producer's note, whose model is 04 or 01 (a blank one 04).
NotaPapelReferenciada NotaProdutorDaReferencia(const QString& Modelo, const QString& Serie, const QString& Numero,
                                               const QString& MesEmissao);

// The month of issue typed on the note panel, which asks it as "mm/aa": four
// bare digits that begin with a month (1203) are that month and year, kept as
// 12/03 so that they are never read as AAMM (March 2012); any other text as typed.
QString MesEmissaoDigitadoMmAa(const QString& Mes);

// A referenced access key as typed or pasted: a DANFE prints the key in groups
// of four digits parted by blanks (or dots); kept and compared without them and
// without blanks around it, the same key is found however it was typed.
QString ChaveReferenciaDigitada(const QString& Chave);

// A referenced key of a transport document (CT-e, model 57, by its digits 21
// and 22): the note refers to it as a CT-e (refCTe); any other key as an NF-e.
bool ChaveDeCTe(const QString& Chave);

// The condition on `nfeconhecimento` that finds a paper note already referenced:
// its number in the same series and model from the same issuer (the CNPJ by its
// digits, however typed); another supplier's or another series' note of that
// number is another note. Valores are the names and values it binds.
struct BuscaNotaPapel {
  QString Condicao;
  std::vector<std::pair<QString, QString>> Valores;
};
BuscaNotaPapel NotaPapelJaReferenciada(const QString& Numero, const QString& Serie, const QString& Modelo,
                                       const QString& Cnpj);
// What the user is told (after the nickname) of a row of a note's movement that
// another workstation deleted since the note was read, and what was not done.
QString TextoMovimentoExcluido(const QString& Numero, const QString& Consequencia);

// xLgr of a customer: the street type of the register ("Rua", "Av.") before the
// street's name, unless the name already starts with it.
QString LogradouroDestinatario(const QString& Tipo, const QString& Endereco);
// The register's rows joined with their movements ("danfe" to "venda" and to
// "os"): a DAV's and a service order's note as a sale's. The column of the
// movement found, by its name; the condition that one was found; the name of
// its table.
QString JuncaoDoMovimento();
QString ColunaDoMovimento(const char* Coluna);
QString ComMovimento();
QString TabelaDoMovimentoJuntado();
// The list statement's columns.
QString ColunasLista();
// The whole list statement for a tail.
QString SqlLista(const QString& Cauda);
// The list of one loaded document (after a load or a row written).
QString SqlListaDocumento(const QString& Empresa, const QString& Numero);
// The 50 NFC-e of highest note number, for the key search of the referenced documents.
QString SqlListaReferenciaveis();
// The message of a range with one end only (without the user's nickname).
extern const char* const MensagemPeriodo;

// The picture drawn for a register state, and the legend's captions.
enum class Figura { Emitida, Contingencia, Pendente, Cancelada };
Figura FiguraDoStatus(const QString& Autorizacao);
QString LegendaDaFigura(Figura F);

// The status bar's text for the component's status; false when the text stays.
// Progresso gets the progress window's step text for sending and receiving.
bool TextoDoStatus(int Status, QString* Texto, QString* Progresso);

// The item tax-code questions (ValidarCodigoTributario), in the order they are
// asked; a "SIM" to any of them aborts the build. TpNF is "0" (entry) or "1".
// Modelo65 tells the component's model is the NFC-e (no CST question then).
// The last question, when asked, also sets *FocaGrade.
struct ItemTributario {
  double Icms = 0, IcmsSt = 0;
  QString TextoIcms;  // the rate as the item stores it (empty: none)
  QString Cst;        // origin and code ("000", "060") or CSOSN
  QString Produto, Cfop, TpNF;
  bool CalcularIcmsRetido = false;
  bool Modelo65 = true;
};
QStringList PerguntasCodigoTributario(const ItemTributario& Item, const QString& Apelido, bool* FocaUltima = nullptr);

// The refusal of an emission form no authority accepts for the NFC-e (the
// virtual contingencies SCAN, SVC-AN, SVC-RS and SVC-SP, stored as the ordinals
// 2, 5, 6 and 7), without the user's nickname: the text and its title; empty for
// the normal and the offline forms (and the others, which keep their own road).
struct RecusaFormaEmissao {
  QString Texto, Titulo;
  bool recusa() const { return !Texto.isEmpty(); }
};
RecusaFormaEmissao RecusaFormaEmissaoNFCe(int FormaEmissao);

// The moment the company entered contingency, as its setting or the screen's box
// holds it ("dd/mm/yyyy hh:nn:ss" or "yyyy-mm-dd hh:nn:ss", seconds optional, the
// day alone for midnight):
// invalid when it holds none (empty, blanks, the zero date "00/00/0000 00:00:00"
// or a year before 2000, which no electronic note has). A note built in
// contingency without one takes its own emission moment: the note then carries
// no contingency moment later than its emission, nor one the authority takes for
// decades late.
QDateTime MomentoContingencia(const QString& Texto);
// The moment as the screen's box shows it, empty when there is none.
QString TextoMomentoContingencia(const QString& Texto);

// The text between two tags (case-insensitive); Resultado stays when not found.
void ExtractBetweenTags(const QString& Texto, const QString& Abre, const QString& Fecha, QString& Resultado);
// An XML text indented for reading (the text as it is when it is no XML).
QString XmlFormatado(const QString& Xml);
// A note number as the movement stores it: six digits below 1,000,000, plain above.
QString NumeroNotaMovimento(qint64 Numero);
// True when the active system is one of the till systems whose NFC-e goes out by
// itself at the end of a sale (with "Sardeno" in the list of the load's final action).
bool SistemaDeCaixa(const QString& SistemaAtivo, bool ComSardeno);

// The sending exception's text read for the build and send. The key of a
// duplicate-key rejection ("Rejeicao: Duplicidade ... diferenca na Chave de Acesso
// [chNFe:...]") when its 35th digit is "9", the authority's note having been
// issued offline (empty otherwise); and the item number of a rejection naming one
// ("[nItem:2]"; 0 when none).
QString ChaveDuplicidadeOffline(const QString& Erro);
int ItemDaRejeicao(const QString& Erro);

// The ICMS of an entry document's item from its import base: the item's value
// plus its share of the typed import value, its IPI and Outros (the alternative
// import computation's PIS, COFINS and customs expenses), grossed up by the ICMS
// rate unless the item's type is "2", "F" or "8". With a margin (a fraction, as
// the items store it) the substitution base is that base raised by the margin and
// reduced by the substitution reduction (%); it is taken only when the item has a
// substitution rate, its ICMS being the rate's share of it less the item's own
// ICMS, to the cent.
struct BaseImportacao {
  double Base = 0, Icms = 0, BaseST = 0, IcmsST = 0;
};
// The pictures of the list panel's buttons: the control's name and its picture in
// the picture library's "\btn\" folder.
const std::vector<std::pair<const char*, const char*>>& ImagensBotoes();
// The pictures of the panels' push buttons (go, exit, the four "Salvar"): the
// control's name and its file under the program folder.
const std::vector<std::pair<const char*, const char*>>& ImagensBotoesPaineis();

// The numbers of a settings page as typed, each read the program's way within
// its limits (LeNumeroDigitado): all read into *Valores, in order; or, at the
// first that is no such number, false, nothing read, with its control's name
// in *Controle and the refusal naming its caption (after Apelido) in *Recusa.
struct NumeroDaPagina {
  QString Texto;
  const char* Controle;
  const char* Legenda;
  LimitesNumero Limites;
};
bool LeNumerosDaPagina(const std::vector<NumeroDaPagina>& Campos, const QString& Apelido, std::vector<double>* Valores,
                       QString* Controle, QString* Recusa);
// The DANFE's decimal places of quantity and unit value as the "Danfe" pages
// take them: whole numbers up to MaximoCasasDanfe (below the least, the least).
constexpr int MaximoCasasDanfe = 10;
LimitesNumero LimitesCasasDanfe();

// The certificate label of the settings page, and whether a certificate that
// ends on Validade is near its end (less than 10 days after Hoje) with the warning
// then shown.
QString TextoCertificado(const QString& RazaoSocial, const QString& Serie, const QString& Emissor,
                         const QDate& Validade);
bool CertificadoVencendo(const QDate& Validade, const QDate& Hoje);
QString AvisoVencimentoCertificado(const QString& Apelido, const QDate& Validade);

BaseImportacao IcmsImportacao(double Total, double Parcela, double Ipi, double Outros, const QString& Tipo,
                              double Aliquota, double Mva, double ReducaoST, double AliquotaST);

// ---------------------------------------------------------------------------
// Referenced documents and XML download parties
// ---------------------------------------------------------------------------

// The columns of the reference grid by its type combo's text.
QString ColunasReferencia(const QString& TipoReferencia);
// A series (3 digits) or a note number (9 digits) with leading zeros; false with
// the text untouched when it holds anything but digits (slashes ignored).
bool FormataNumeroReferencia(QString& Texto, int Digitos);
// The refusal of a new XML download party (empty: accepted; Digitos gets the
// number to add). Messages begin with ", " and take the nickname before them.
QString RecusaAutXml(const QString& Entrada, const QStringList& Lista, QString* Digitos);
// The transport row's quantity and weights are kept as SQL numbers ("1.95") and
// shown and typed as the user writes them ("1,95"): whether a column is one of
// them, and a stored value as the screen shows it.
bool ColunaNumericaTransporte(const char* Coluna);
QString NumeroTransporteParaTela(const QString& Guardado);
// A quantity or weight of the transport row as the note's volume takes it: the
// text the screen shows and the user types ("1.234,5"), read once, with up to
// Casas decimals; a blank is 0 (the quantity's blank is refused before). Not
// valid, with its reason, for what is no such number.
NumeroDigitado NumeroDoTransporte(const QString& Texto, int Casas);
// An amount of the note's screen as the build reads it: the text the user typed
// or the screen wrote ("1.234,56"), with up to 2 decimals; a blank is 0. Not
// valid, with its reason, for what is no amount.
NumeroDigitado ValorDaTela(const QString& Texto);
// The first of the screen's amounts (text, caption) that is no amount: its
// index and the refusal (empty when every one is read).
struct ValorRecusado {
  int Indice = -1;
  QString Mensagem;
};
ValorRecusado RecusaValoresDaTela(const QString& Apelido, const std::vector<std::pair<QString, QString>>& Valores);
// A note number drawn from the shared counter, with the six digits the movement
// keeps ("000127"); raises EDatabaseError for a draw that is no number.
QString NumeroSorteadoDaNota(const QString& Sorteado);

// The 27 state abbreviations in the order of the layout's state table.
QStringList SiglasUF();
// The largest number of references a note carries.
constexpr int MaximoReferencias = 5000;

// The refusal of an NFC-e with no one authorised to download its XML, saying
// where that is set: the NFC-e window's page, or the accountant of the company.
inline QString RecusaSemAutorizadoXmlNFCe() {
  return QStringLiteral(
      "Deve ser identificado por CNPJ ou CPF uma entidade que poderá realizar o download do XML! Informe-o na "
      "página [Autorizar Download XML] da NFC-e, ou informe o CNPJ ou o CPF do contador no cadastro da empresa "
      "(Tabelas, Relação de empresas do grupo, página Sped Fiscal, Contabilidade).");
}

// A name that becomes part of a file or folder name of the program folder (a
// company's, a key's), without any separator or "..": it never leaves its folder.
QString NomeSemPasta(const QString& Nome);

// The note's value is what the movement's payments pay (its stored total); its
// items carry their values at the cent. Items stored with fractions of a cent
// leave a few cents between the two (three of 1,333 x 2,999 stored at 3,9977
// give items of 4,00 each against 11,99 to pay): those go into the last item's
// discount, or its surcharge, so the note's value is the sum of its parts
// (vProd - vDesc + vST + vFCPST + vFrete + vSeg + vOutro + vII + vIPI +
// vIPIDevol), as the authority checks it (610). A gap wider than a cent per
// item is no rounding and is left as it is.
void AcertaCentavosDoValorDaNota(TNFe& Nfe);

}  // namespace nfcetela
