#pragma once
// Rules of the NF-e screen (TNotaFiscalEletronica) without widgets: the emission
// forms the screen saves and the contingency moment's limits, the waits of the
// authorisation's result, the register checks of issuer and recipient, the
// state a processed note is recorded with, the state of an authority's answer,
// the access key repaired from a stored XML, the list's filter with its values
// bound, the kinds of movement, the authorised XML readers and the small text
// helpers. Plain values in and out; messages begin with ", " and take the user's
// login name before them.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/core/NumeroDigitado.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/nfce/NFCeRegras.h"

namespace nfetela {

using nfcetela::FiltroLista;

// ---------------------------------------------------------------------------
// Settings
// ---------------------------------------------------------------------------

// The screen saves an emission form (its list position, tpEmis minus one) only
// when it is normal, FS-DA or SVC (0, 4, 5, 6, 7).
bool FormaEmissaoAceita(int Forma);
extern const char* const MensagemFormaEmissao;
// The FS-DA contingency's motive and moment (the masked "dd/mm/yyyy hh:nn:ss"
// text) checked against the server's moment: the refusal, empty when accepted.
QString RecusaContingenciaFSDA(const QString& Motivo, const QString& DataHora, const QDateTime& Agora);

// A wait of the authorisation's result as typed, the shop's way ("1.500"): a
// number below 1000 is seconds, from 1000 to an hour milliseconds; false when it
// is no such number (the field is then
// refilled with the component's value).
bool EsperaMilissegundos(const QString& Texto, unsigned* Ms);

// A DANFE margin as the "Danfe" page takes it: millimetres with up to two
// decimals, from 0 to MaximoMargemDanfe.
constexpr double MaximoMargemDanfe = 50;
LimitesNumero LimitesMargemDanfe();
using nfcetela::MaximoCasasDanfe;
// A margin as the INI keeps it and the page shows it ("2,5", "0"), and as it is
// read back from the INI: a text that is no margin gives the setting's default 0.
QString TextoMargemDanfe(double Milimetros);
double MargemDanfeGuardada(const QString& Texto);

// ---------------------------------------------------------------------------
// Opening on a movement
// ---------------------------------------------------------------------------

// Movements whose recipient is a supplier (fornec): numbers beginning FR, DF, CP,
// EI or CC; the import page belongs to CP, CC and DF.
bool RecipienteFornecedor(const QString& Numero);
bool MovimentoDeImportacao(const QString& Numero);
// The movement's table: "os" when the number holds "OS" anywhere, else "venda".
QString TabelaDoMovimento(const QString& Numero);
// The fiscal number handed to the screen: the digits of a stored note number
// with eight places followed by its other characters ("" stays "").
QString NumeroFiscal(const QString& Nf);
// The recipient's key of the queries: the fantasia with its first "&" as "%".
QString ChaveDestinatario(const QString& Fantasia);
// The idDest code of a customer: "3" abroad (state "EX"), "2" another state, "1" the issuer's.
QString IdDestino(const QString& UfDestinatario, const QString& UfEmitente);
// The state registration as the issuer page shows it: digits, or the whole text
// when it says "ISENTO".
QString InscricaoEmitente(const QString& Ie);
// The picture of a row of the NF-e list by its status; besides DPEC and FSDA, a
// note sent through the SVC-RS contingency authority counts as contingency.
nfcetela::Figura FiguraDoStatusNFe(const QString& Autorizacao);

// What the register checks read of issuer and recipient (after the CEP lookup of
// a missing city code).
struct CadastroNFe {
  QString Cnpj, Cpf, Razao, Fantasia, Endereco, Numero, Bairro, Cidade, Uf, Cep, Fone, CodigoCidade;
};
struct Checagem {
  QString Linha;
  bool Bloqueia = true;
};
// The lines of the register checks, in order; a model 65 movement skips every
// check but the issuer's corporate name and city code.
QList<Checagem> ChecaCadastros(const CadastroNFe& Emitente, const CadastroNFe& Destinatario, bool Modelo65);
// The message listing them, and the questions that offer the registers.
QString MensagemChecagens(const QList<Checagem>& Linhas);

// ---------------------------------------------------------------------------
// Note record helpers
// ---------------------------------------------------------------------------

// The state a note is recorded with: an authorised protocol, and the forms
// issued without sending (DPEC, FS-DA), follow the emission form (its list
// position); an SVC note only when authorised; any other note is "Cancelada" when
// the motive speaks of a cancellation, else "Pendente Autorização".
QString StatusNotaDanfe(const QString& Motivo, int FormaEmissao);
// "Homologação" for the environment 1, else "Produção".
QString TextoAmbiente(int Ambiente);
// The state of an authority's answer: "Cancelada" for a homologated
// cancellation, "Autorizado" for an authorised use, else "0" with the first
// motive in *Motivo.
QString StatusDaResposta(const QString& Texto, QString* Motivo = nullptr);
// The key ("...-nfe") of a stored XML: its chNFe, else the digits after the
// note's Id attribute; empty when neither.
QString ChaveDoXml(const QString& Xml);
// A CST of origin and code ("060") reduced to its code ("60"); others as they are.
QString CstReduzido(const QString& Cst);

// ---------------------------------------------------------------------------
// List and references
// ---------------------------------------------------------------------------

// The list statement of the filter, its typed values bound in *Parametros; empty
// with the message in *Erro when one end of the period only is given.
QString SqlFiltroNFe(const FiltroLista& Filtro, ParametrosSql* Parametros, QString* Erro);
// The list of the movement's notes.
QString SqlListaNFe(ParametrosSql* Parametros, const QString& Empresa, const QString& Numero);
// The 50 NF-e of highest note number, for the key look-up of the references.
QString SqlListaReferenciaveisNFe();
// The list's statement over the rows a condition (with its placeholders) chooses.
QString SqlListaDanfeNFe(const QString& Condicao);

// An item's product text (xProd) and additional text (infAdProd). Normal: the
// note's purpose is normal and its short description is not asked for.
// ExibeSeriais: the option that lists the item's serials. A model 65 note
// carries its serials under the description; any other under the detailed text.
struct TextosItemNFe {
  QString xProd, infAdProd;
};
TextosItemNFe TextosDoItemNFe(const QString& Descricao, const QString& Detalhada, const QStringList& Seriais,
                              bool Normal, bool ExibeSeriais, const QString& Modelo);

// The refusal of a new authorised XML reader (empty: accepted; *Digitos gets
// the digits to list).
QString RecusaLeitorXml(const QString& Entrada, const QStringList& Lista, QString* Digitos);
constexpr int MaximoLeitoresXml = 10;

using nfcetela::NomeSemPasta;

// The colours (0xRRGGBB) a cell of the correction-letter grid is painted in,
// by its row (0 the first) and column: every second row (the second, the
// fourth ...) light blue (DF EF FF); the current row yellow with black text
// while the grid has the focus; the read-only column, the computed "Resultado",
// grey (C8 C8 C8) with black text whatever the row. None given: the grid's own.
struct CoresCelulaCarta {
  std::optional<unsigned> Fundo, Texto;
};
constexpr int ColunaResultadoCarta = 2;
CoresCelulaCarta CoresDaCelulaCarta(int Linha, int Coluna, bool AtualComFoco);

// A typed amount in the "#,##0.00" pattern (a blank is 0,00); what is no amount
// with at most two decimals is left as typed.
QString FormataValor(const QString& Texto);

}  // namespace nfetela
