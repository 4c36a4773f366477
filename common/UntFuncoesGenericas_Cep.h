#pragma once
// The postal-code service: the address of a CEP (Brazilian postal code) asked of
// an outside web service, and the city's IBGE code kept in table cidade.
//
// The service's address and key are settings of this installation, in the program
// folder's server-address file "kelvor.ini" (both empty unless set):
//   CEP=<address>        http://host[:port] or https://host[:port] (a bare host is
//                        reached over https)
//   CEPCHAVE=<key>       written with ProtegeTexto (the key of kvsql.ini)
// Without an address no lookup is made, as on a machine without internet.
//
// Request: GET <address>/cep?key=<key>&val=<digits>. Answer: an XML document whose
// root element has the children resultado (0: not found), msg_error, cep,
// logradouro, bairro, cidade, uf, cod_ibge_municipio and cod_ibge_estado.
#include <QByteArray>
#include <QString>
#include <QStringList>

class TZConnection;

struct ConfiguracaoCep {
  QString Endereco;
  QString Chave;
  int TempoLimiteMs = 8000;
  bool definido() const { return !Endereco.trimmed().isEmpty(); }
};

// The settings in force (read by CarregaConfiguracaoCep; empty until then).
const ConfiguracaoCep& ServicoCep();
// Replaces them (tests, a settings screen).
void DefineServicoCep(const ConfiguracaoCep& Configuracao);
// The lines of kelvor.ini that hold the settings. A key that does not decrypt
// counts as empty and is logged.
ConfiguracaoCep LeConfiguracaoCep(const QStringList& Linhas, const QString& ArquivoChave);
// Reads them from kelvor.ini.
void CarregaConfiguracaoCep();

// What one postal-code query found.
struct TCep {
  QString Cep;
  QString Logradouro;
  QString Bairro;
  QString Cidade;
  QString Uf;
  int CodigoMunicipio = 0;
  int CodigoEstado = 0;
};

// The parsed answer of the service: true and Cep filled when the answer says it
// found the CEP; false with the failure's text otherwise (not found, malformed
// XML, a missing or non-numeric element). Never raises.
bool LeRespostaCep(const QByteArray& Xml, TCep& Cep, QString& Erro);

class TConsultaCep {
public:
  // An empty key takes the configured one; there is no built-in key.
  explicit TConsultaCep(const QString& Chave = QString());
  // Queries the service about the CEP (digits only are sent) and fills Cep; true
  // when it was found. Any failure (no service set, network, XML, not found) is
  // logged under "Consultar CEP ERRO" and leaves Cep as it was. Never raises.
  bool Consulta(const QString& CepTexto, TCep& Cep);

private:
  QString chave_;
};

// The IBGE city code of a CEP, 0 when none is found. Makes sure table cidade
// (on the shared database given) holds the returned city with that code: a code already stored under any name
// changes nothing; a city stored under another code gets the new one (and a new
// atualizado); a city not stored is inserted. Shows "Consultando cep..." meanwhile.
int ConsultaCepCidade(TZConnection* Rede, const QString& CepTexto);

// The position (0 to 23) of a module's name among the first 24 of the module
// table, upper-cased, without digits, slashes and surrounding blanks; 24 when it
// is not among them. The linked-document navigator uses it (plus 1) as the
// picture of a module's entry.
int IndiceModulo(const QString& Nome);
