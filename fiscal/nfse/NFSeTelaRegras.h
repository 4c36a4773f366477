#pragma once
// The NFS-e screen's rules without widgets: the opening of a movement (its
// tables, the issuer, the taker, the items' quantity and weight, the header,
// the total's guard), the company's NFS-e settings in empresa, and the texts of
// the screen's choices. Every value reaches the database as a bound parameter.
#include <QString>
#include <QStringList>
#include <optional>

#include "fiscal/nfse/NFSeLote.h"

struct SessaoCaixa;
class TZConnection;

namespace nfse {

// The items of the settings' choices, as shown and stored (trailing blanks kept).
const QStringList& ItensNaturezaTrib();
const QStringList& ItensRegEspTrib();
const QStringList& ItensTipoTrib();
const QStringList& ItensIssRetido();
const QStringList& ItensIncCultural();
// The position of a stored text among the items; -1 when none is equal.
int IndiceItemNFSe(const QStringList& Itens, const QString& Texto);

// The company's NFS-e settings (columns nfse… of empresa).
struct ConfiguracaoNFSe {
  QString Natureza, Regime, Tipo, Incentivo, Iss, Codigo;
  bool EnviarEmail = true;
  QString NomeCertificado;
  QString Logo;      // as shown: "|" of the stored path back to "\"
  int Ambiente = 1;  // 0 production, 1 homologation
  int TipoEnvio = 1; // 0 synchronous, 1 asynchronous
  int Impressao = 0; // 0 printRPS, 1 printNFSe
};
// The stored settings with the screen's defaults for empty columns
// (homologation, asynchronous, printRPS, e-mail ticked); Cidade, when given,
// receives the company's city as stored. nullopt when the company has no row.
std::optional<ConfiguracaoNFSe> LeConfiguracaoNFSe(TZConnection* Rede, const QString& Empresa,
                                                   QString* Cidade = nullptr);
// Stores the settings in the company's row; false with the reason. Given the
// settings as read (Lida), only the columns that differ from them are written.
bool GravaConfiguracaoNFSe(TZConnection* Rede, const QString& Empresa, const ConfiguracaoNFSe& C,
                           QString* Erro = nullptr, const ConfiguracaoNFSe* Lida = nullptr);
QString LogoParaGravar(const QString& Caminho);
// The certificate list of the panel: the company's A1 certificate of
// configfiscal, by its holder's name; empty when it has none that reads.
QStringList CertificadosNFSe(TZConnection* Rede, const QString& Empresa);
QString LogoGravadoParaTela(const QString& Gravado);

// A message the screen shows (after the user's name), its title and kind
// ("OK", or "?" for a question).
struct MensagemNFSe {
  QString Texto, Titulo, Tipo = QStringLiteral("OK");
};

// What the opening of a movement gives the screen.
struct AberturaNFSe {
  TelaNFSe Tela;
  ConfiguracaoNFSe Config;
  bool EmpresaAchada = false, TomadorAchado = false, CabecalhoAchado = false;
  double Quantidade = 0, PesoBruto = 0;  // written to the workstation's dadosnf
  // The configured logo whose file is missing (cleared in empresa); the
  // message, shown before the screen opens.
  std::optional<MensagemNFSe> AvisoLogo;
  // The total's guard: the screen closes after it.
  std::optional<MensagemNFSe> Recusa;
};
// Opens the movement Numero of company Empresa: Parte is the movement's party
// text (the customer's or supplier's fantasia), Ordem the item order column of
// the movement screen. Writes the items' quantity and weight to the
// workstation's dadosnf (every row) and clears a logo path without a file.
// False when the header's statement cannot run (the screen closes silently).
bool AbreMovimentoNFSe(const SessaoCaixa& S, const QString& Empresa, const QString& Numero, const QString& Parte,
                       const QString& Ordem, AberturaNFSe& A);

// The texts of the screen.
QString TextoAvisoLogoAusente(const QString& Caminho);
MensagemNFSe PerguntaSaidaNFSe();
MensagemNFSe PerguntaCertificadoNFSe();
// The issuer's municipality as the national NFS-e API takes it (the screen's
// city key, which the batch's municipality codes carry): the IBGE code of the
// city of the cidade table, among those of the state Uf, whose name is Cidade
// ignoring case, or else whose key form is Cidade's (ChaveCidadeNFSe); empty
// when neither finds one (a state that is none finds none).
QString LocalizarCidadeNFSe(TZConnection* Rede, const QString& Cidade, const QString& Uf);
// A city's key form: its name without blanks, followed by the state, in upper
// case without quotes and accents (São Paulo in SP gives SAOPAULOSP).
QString ChaveCidadeNFSe(const QString& Cidade, const QString& Uf);

// A certificate's settings that could not be saved or applied: what to check, and
// the e-CAC page (EnderecoEcac) the screen then opens.
MensagemNFSe AjudaCertificadoNFSe();

}  // namespace nfse
