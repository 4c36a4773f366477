#pragma once
// The CNPJ lookup without widgets: the alternative JSON web service's address
// and answer, the switch and hosts kept in the program's ini file, and the
// transfer of the data into the register's record (customer, supplier or
// prospect), which stays in edit for the user to save or cancel.
#include <QByteArray>
#include <QString>

class TDataSet;
class TZConnection;

struct DadosCnpj {
  QString Tipo, RazaoSocial, Fantasia, Endereco, Numero, Complemento, Bairro, Cidade, Uf, Cep, Situacao;
};
struct RespostaCnpj {
  bool Ok = false;
  DadosCnpj Dados;
  QString Erro;  // the message to show when not Ok
};

// The ini file's settings of the lookup (section "consultarcnpj"): the switch
// "usarenderalternativo" and the two hosts, empty by default (no lookup offered).
struct ConfiguracaoCnpj {
  bool UsarAlternativo = false;
  QString HostReceita;      // "enderecoreceita"
  QString HostAlternativo;  // "enderecoalternativo"
  bool Disponivel() const { return !HostReceita.isEmpty() || !HostAlternativo.isEmpty(); }
};
ConfiguracaoCnpj LeConfiguracaoCnpj(const QString& ArquivoIni);
// Saves the switch, keeping every other line of the file as it was.
bool GravaEnderecoAlternativo(const QString& ArquivoIni, bool Usar);

// Host + "/v1/cnpj/" + the 14 digits (the host's own scheme; "https://" when it
// names none).
QString EnderecoConsultaCnpj(const QString& Host, const QString& Cnpj);
// Reads one reply defensively: a missing key leaves its field empty; a reply that
// is not one JSON object, or larger than the limit, or with a status other than
// "OK" gives the lookup's error message.
RespostaCnpj LeRespostaCnpj(const QByteArray& Corpo);
// One GET to the service and the reply read; a transport failure or a time-out
// gives its own text, an HTTP error the service's message.
RespostaCnpj ConsultaCnpjAlternativo(const QString& Host, const QString& Cnpj, int TempoLimiteMs);

// The CEP as five digits, "-", three digits; empty unless it holds eight digits.
QString CepDoCnpj(const QString& Cep);
// Writes the data into the record (put in edit when browsing): names only when
// empty (60 characters at most), the complement only for "cliente", the address,
// the CEP (kept as it stands when the answer has none of eight digits), the UF and the state's name (empty when the UF is unknown). Nothing
// when the data have no street.
void TransfereDadosCnpj(TDataSet* Registro, const DadosCnpj& Dados, const QString& Tabela, TZConnection* Rede);
