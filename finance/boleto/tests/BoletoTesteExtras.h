#pragma once
// What the bank tests add to BoletoTeste: the fields of a title, a beneficiary and a
// component the basic loader leaves out (agreement, modality, instructions, fines,
// discounts, the occurrence of a remittance), the cases of a data file (its
// "casos"), a JSON written for the reference, and the check of the titles read from
// a return against what the reference says they must hold.
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <vector>

#include "finance/boleto/KvBoleto.h"
#include "platform/KvAbort.h"

namespace kvboleto::teste {

// The kind of a name ("toRetornoLiquidado"); toTipoOcorrenciaNenhum when unknown.
TKvTipoOcorrencia TipoDeNome(const QString& Nome);
// The data of the case: the file's "casos" entry laid over it (its cedente's keys
// over the cedente, "titulos_extra" added to the titles, other keys replaced).
QJsonObject Caso(const QJsonObject& Dados, const QString& Nome);
// The component set to the bank with the data's clock, beneficiary (agreement,
// modality, issuer and kind included), version and environment, and its titles.
void CarregaCompleto(TKvBoleto& Boleto, TKvTipoCobranca Tipo, const QJsonObject& Dados, bool Titulos = true);
// The title's fields beyond PreencheTitulo's.
void PreencheExtras(TKvTitulo& T, const QJsonObject& J);
// The JSON written into the folder; its path.
QString GravaJson(const QTemporaryDir& Pasta, const QString& Nome, const QJsonObject& Dados);
// The data with every payer that is neither a person nor a company given a CPF (the
// remittances that refuse a payer without a CPF or CNPJ).
QJsonObject PagadoresComDocumento(QJsonObject Dados);
// Each title read as the reference's list says: kind, code and description, reasons,
// own number (as a number), amounts, due date, document, payment kind, settlement code.
void ConfereTitulosLidos(const TKvBoleto& Boleto, const QJsonArray& Esperado);
// Positions De to De + Tamanho - 1 of the CNAB 400 detail of the data's first slip,
// given its fine (an amount when Fixa) and its amount ("80.00").
QString CampoDaMulta400(TKvTipoCobranca Tipo, const char* Modulo, bool Fixa, double Multa, const char* Quantia,
                        int De, int Tamanho);

// A slip of the tests: its own agreement (none when empty), wallet, own number, due
// date (ISO) and amount.
QJsonObject CasoDeBoleto(const char* Convenio, const char* Carteira, const char* Nosso, const char* Vencimento,
                         const char* Valor);
// Each slip of `Boletos` (a title with its own "convenio" when it has one) on the
// data's beneficiary against the reference `Modulo` (boleto_ref.py <Modulo> boletos):
// barcode, digitable line, own-number digit, printed own number, the published rule.
void ConfereBoletos(TKvTipoCobranca Tipo, const QString& Modulo, const QJsonObject& Dados, const QJsonArray& Boletos);
// The remittance of the data in the layout: written twice the same bytes with no title
// changed, equal to its golden file, and re-read field by field by the reference.
void ConfereRemessa(TKvTipoCobranca Tipo, const QString& Modulo, const QJsonObject& Dados, TKvLayoutRemessa Layout,
                    const QString& NomeGolden);
// A return the reference writes for the data, read with the beneficiary set and again
// trusting the file's (the file chooses the bank), each title as the reference says.
void ConfereRetorno(TKvTipoCobranca Tipo, const QString& Modulo, const QJsonObject& Dados, const char* Layout);

// The records of a file's bytes, without their CR LF.
QStringList LinhasDe(const QByteArray& Bytes);
// A return the reference writes for the data, read with the beneficiary set and again
// taking the file's with the bank's class set beforehand; each title as the reference
// says, and `Cedente` checks what the layout takes over from the file.
void ConfereRetornoComCedente(TKvTipoCobranca Tipo, const QString& Modulo, const QJsonObject& Dados, const char* Layout,
                              const std::function<void(const TKvCedente&, const QJsonObject&)>& Cedente);
// The lines of the reference's return for the data, in the layout.
QStringList RetornoDaReferencia(const QString& Modulo, const QJsonObject& Dados, const char* Layout);
// The message of reading the lines (empty when they were read).
QString MensagemDoRetorno(TKvBoleto& Boleto, const QStringList& Linhas);

// A refusal of a slip or remittance: what the case changes, the layout, whether the
// slip (else the remittance) is built, and a piece of the message expected.
struct CasoRecusa {
  const char* nome;
  std::function<void(TKvBoleto&, TKvTitulo&)> prepara;
  TKvLayoutRemessa layout;
  bool boleto;
  const char* mensagem;
};
void ConfereRecusas(TKvTipoCobranca Tipo, const QJsonObject& Dados, const std::vector<CasoRecusa>& Casos);

// A refused return: the reference's file in the layout as the case changes it (or the
// component); nothing is read.
struct CasoRetornoRecusado {
  const char* nome;
  const char* layout;
  std::function<void(TKvBoleto&, QStringList&)> prepara;
  const char* mensagem;
};
void ConfereRetornosRecusados(TKvTipoCobranca Tipo, const QString& Modulo, const QJsonObject& Dados,
                              const std::vector<CasoRetornoRecusado>& Casos);

// The message of what the call raised, empty when it raised nothing.
template <typename F>
QString MensagemDe(F&& Chamada) {
  try {
    Chamada();
  } catch (const EKvErro& e) {
    return e.mensagem();
  }
  return QString();
}

}  // namespace kvboleto::teste
