#pragma once
// The rules of the till's NFC-e dialog (fiscal/gui/CxGeralNotaFiscal,
// TCxNotaFiscal) without widgets: which table a movement number lives in, the
// refusals before a stored movement is issued (exchange items, no operation code
// for the till's NFC-e), the completion of the movement's operation code and
// model, and the dialog's messages. Every typed value reaches SQL escaped.
#include <QString>
#include <functional>

class TZConnection;
struct SessaoPrograma;

namespace cxnotafiscal {

// The table of a movement number: "os" for a DAV or a service order (its first
// three characters found in "DAV,OS-"), "venda" otherwise.
QString TabelaDoMovimento(const QString& Numero);
// A number field that holds no digit (blank or only the mask's literals).
bool NumeroVazio(const QString& Texto);

// The workstation's last sale number: DoCaixa (the last sale the open till's sale
// value knows) when given, else the "ultimavenda" of the session's workstation
// settings, on its own database (the shared one when it has none).
QString UltimaVenda(const SessaoPrograma& Sessao, const QString& DoCaixa = QString());

// The refusal of issuing the movement (the text after the user's nickname, ", "
// first), or empty when it may go on. Cfop: the global setting CaixaCfopNfcecab.
QString RecusaEmissao(TZConnection* Rede, const QString& Empresa, const QString& Numero, const QString& Cfop);

// The consumer of the note: the client of the sale (always read from "venda").
QString ClienteDaVenda(TZConnection* Rede, const QString& Empresa, const QString& Numero);

// Completes the stored movement for the NFC-e: its operation code becomes Cfop and
// its model "65" where they differ, that row alone. False (nothing written) when
// the movement is not found; then *Recusa holds the message.
struct Completado {
  bool Achou = false, Natureza = false, Modelo = false;  // found, and what was changed
};
Completado CompletaDados(TZConnection* Rede, const QString& Empresa, const QString& Numero, const QString& Cfop,
                         QString* Recusa);

// The question before the screen opens.
QString PerguntaEmissao(const QString& Numero);

// The consumer-document window of the till (CPF or CNPJ and name of the consumer
// for the note), opened with the sale's client; the till's screens install it.
// None installed: the CPF is not asked.
using AberturaDocumentoConsumidor = std::function<void(const QString& Cliente)>;
void DefineDocumentoConsumidorNFCe(AberturaDocumentoConsumidor Abertura);
const AberturaDocumentoConsumidor& DocumentoConsumidorNFCe();

// The movement documents screen on a sale of a company ("Acessar Movimento de
// estoque"), installed by that screen's module; none installed: the button is
// disabled.
using AberturaMovimentoVenda = std::function<void(const QString& Numero, const QString& Empresa)>;
void DefineAberturaMovimentoVenda(AberturaMovimentoVenda Abertura);
const AberturaMovimentoVenda& AberturaDoMovimentoVenda();

}  // namespace cxnotafiscal
