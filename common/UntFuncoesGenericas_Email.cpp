/*
 * Sends e-mail and opens message windows through functions installed from outside, reads the
 * sending account from configgeral and queues SMS messages in torpedo. Four statics hold the
 * installed functions; a Define call replaces one of them and has to come before the call that
 * uses it. With nothing installed, EnviaMensagemEmail returns a failed result, EnviaEmailHtml
 * tells the user and returns false, and the two window openers do nothing. The account and the
 * queue need only a database connection.
 */
#include "common/UntFuncoesGenericas_Email.h"

#include <QDate>
#include <QTime>
#include <QVariant>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "db/KvSigilo.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"

namespace {

// This holder and the three after it are local statics, built at first use, so a Define call made
// while the program is still starting finds its object ready.
EnviadorEmail& enviadorEmailInstalado() {
  static EnviadorEmail e;
  return e;
}
ServicoEmailHtml& servicoEmailHtmlInstalado() {
  static ServicoEmailHtml s;
  return s;
}
JanelaTorpedo& janelaTorpedoInstalada() {
  static JanelaTorpedo j;
  return j;
}
CompositorEmail& compositorEmailInstalado() {
  static CompositorEmail c;
  return c;
}

// A text cut to its first n characters, null when empty.
QVariant textoOuNuloTorpedo(const QString& t, int n = -1) {
  // Only a text of no length becomes null: one made of spaces is kept, which is why GravaTorpedo
  // trims the hours before passing them. The null carries a type, as do those of the two helpers
  // below.
  if (t.isEmpty()) return QVariant(QMetaType(QMetaType::QString));
  return n < 0 ? t : t.left(n);
}
// The whole text must be a number: " 45 " gives 45 and "0" stays 0, while "" and "12a" give null
// rather than 0.
QVariant inteiroOuNuloTorpedo(const QString& t) {
  bool ok = false;
  const qlonglong v = t.trimmed().toLongLong(&ok);
  return ok ? QVariant(v) : QVariant(QMetaType(QMetaType::LongLong));
}
// A date typed dd/mm/yyyy (or stored yyyy-mm-dd) as a date; null otherwise.
QVariant dataOuNuloTorpedo(const QString& t) {
  // The typed form is tried first, then the stored one. "05/03/2024" comes out as the text
  // "2024-03-05", the form the database reads; "31/02/2024" is no date in either form and gives
  // null.
  QDate d = QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid()) d = QDate::fromString(t.trimmed(), QStringLiteral("yyyy-MM-dd"));
  return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant(QMetaType(QMetaType::QString));
}

}  // namespace

void DefineEnviadorEmail(EnviadorEmail e) { enviadorEmailInstalado() = std::move(e); }

ResultadoEmail EnviaMensagemEmail(const MensagemEmail& m) {
  if (!enviadorEmailInstalado()) return {false, QStringLiteral("nenhum enviador de e-mail instalado")};
  return enviadorEmailInstalado()(m);
}

// The comparison is exact, capitals and spaces included. Anything else, an empty text too, gives
// 0, so these two texts must stay equal to the ones stored in emailprotocolossl. LeContaEmail
// already trims what it reads from there.
int ModoTlsEmail(const QString& Protocolo) {
  if (Protocolo == u"Implicit (TLS Connection)") return 1;
  if (Protocolo == u"Explicit (STARTTLS)") return 2;
  return 0;
}

// Fills the port only where it is null or blank, so a port already chosen is kept and running it
// again changes nothing. A refused update is ignored: LeContaEmail falls back to 25 by itself.
void GuardaPortaEmailPadrao(TZConnection* Rede) {
  TZQuery q(Rede);
  q.SQL.SetText(QStringLiteral("update configgeral set emailporta='25' where coalesce(trim(emailporta),'')=''"));
  try {
    q.ExecSQL();
  } catch (const EDatabaseError&) {
  }
}

ContaEmail LeContaEmail(TZConnection* Rede) {
  ContaEmail c;
  TZQuery q(Rede);
  q.SQL.SetText(QStringLiteral("select conta,senha,servidor,emailporta,emailprotocolossl,emailexcecaoservidor,"
                               "emailexcecaosha256 from configgeral limit 0,1"));
  try {
    q.Open();
  } catch (const EDatabaseError&) {
    // A failed query and an empty table both return the account as it was constructed. The
    // fallback port further down is not applied to it, so a caller should look at the account's
    // fields before using them.
    return c;
  }
  if (q.Eof()) return c;
  const auto v = [&](const char* campo) { return q.FieldByName(QLatin1String(campo))->AsString().trimmed(); };
  c.Conta = v("conta");
  // Unlike the other fields the password is not trimmed: LeSegredo must get exactly what the
  // column holds. An empty one skips that call and stays empty.
  const QString senha = q.FieldByName(QStringLiteral("senha"))->AsString();
  c.Senha = senha.isEmpty() ? QString() : LeSegredo(Rede, senha);
  c.Servidor = v("servidor");
  // The value is trimmed before the test, so a null or a port of only spaces also becomes 25.
  c.Porta = v("emailporta").isEmpty() ? QStringLiteral("25") : v("emailporta");
  c.Protocolo = v("emailprotocolossl");
  c.ExcecaoServidor = v("emailexcecaoservidor");
  c.ExcecaoSha256 = v("emailexcecaosha256");
  return c;
}

void DefineServicoEmailHtml(ServicoEmailHtml s) { servicoEmailHtmlInstalado() = std::move(s); }

bool EnviaEmailHtml(const QString& Apelido, const QStringList& Imagens, const QString& Titulo, const QString& Destino,
                    const QString& Copia, const QString& Assunto, const QString& Conta, const QString& Senha,
                    const QString& Servidor, const QString& Porta, const QString& Protocolo, const QString& Referencia1,
                    const QString& Referencia2, const QStringList& Anexos, const QString& Numero) {
  if (!servicoEmailHtmlInstalado()) {
    MostraMensagem(Apelido + QStringLiteral(", o envio de e-mail não está disponível neste programa !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return false;
  }
  // The request is filled by position, and most neighbours are of the same type: two of them
  // swapped would still compile. The order here must follow the fields of the request type.
  // Apelido is not passed on; it serves only the refusal above.
  return servicoEmailHtmlInstalado()({Imagens, Titulo, Destino, Copia, Assunto, Conta, Senha, Servidor, Porta,
                                      Protocolo, Referencia1, Referencia2, Anexos, Numero});
}

// Queues one SMS and returns true only when the row was inserted. On both false returns the user
// has already been told and the log written, so the caller need not show a message of its own.
bool GravaTorpedo(const SessaoPrograma& Sessao, const QString& TabelaDoc, const QString& CampoDoc, const QString& IdDoc,
                  const QString& NomeDestino, const QString& TabelaDestino, const QString& IdDestino,
                  const QString& CampoDestino, const QString& Origem, const QString& Assunto, const QString& Telefone,
                  const QString& Mensagem, const QString& DataInicio, const QString& HoraInicio, const QString& DataFim,
                  const QString& HoraFim) {
  // The queue keeps 20 characters of a phone and the dispatcher dials what it
  // keeps: a longer one cut there is another number ("+55 (011) 9 8765-4321"
  // would go to 5501198765432), so it is refused whole and nothing is queued.
  const QString telefone = Telefone.trimmed();
  // Measured after the trim, so spaces around the number do not count, but punctuation and inner
  // spaces do: "(11) 98765-4321" has 15 characters and passes.
  if (telefone.size() > 20) {
    GravaLog(QStringLiteral("Torpedo"), QStringLiteral("telefone maior que 20 caracteres: ") + telefone);
    MostraMensagem(Sessao.Apelido() + QStringLiteral(", o telefone [") + telefone + QStringLiteral("] de [") +
                       NomeDestino.trimmed() +
                       QStringLiteral("] passa dos 20 caracteres da lista de disparo, o SMS não foi incluído: "
                                      "corrija o telefone no cadastro !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return false;
  }
  TZQuery q(Sessao.Rede);
  // Everything the caller gives is bound as a parameter, so quotes in a message or a name cannot
  // break the statement. Only tentativa, which starts at 1, and inclusao, the server's own clock,
  // are written in the text.
  q.SQL.SetText(QStringLiteral(
      "insert into torpedo (usuario,id_vendedor,NomeArqDoc,CampoArqDoc,Id_ArqDoc,Nomedestino,Nomearqdestino,id_destino,"
      "tentativa,CampoArqDestino,inclusao,Origem,assunto,Telefone,mensagem,dispararDatainicio,dispararhorainicio,"
      "dispararDatafim,dispararhorafim) VALUES (:usuario,:idvendedor,:tabdoc,:campodoc,:iddoc,:nome,:tabdestino,"
      ":iddestino,1,:campodestino,now(),:origem,:assunto,:telefone,:mensagem,:datainicio,:horainicio,:datafim,"
      ":horafim)"));
  // Each name here must match a placeholder of the statement above, so a new column means changing
  // both. The order is free, since values are bound by name. The cut texts lose their end
  // silently: a subject of 45 characters is stored with its first 40. The user's name and the
  // message go in as they are, so an empty message stays an empty text, not null, whereas an empty
  // phone becomes null.
  const QList<std::pair<const char*, QVariant>> valores = {
      {"usuario", Sessao.Apelido()},
      {"idvendedor", inteiroOuNuloTorpedo(Sessao.Login.IdVendedor)},
      {"tabdoc", textoOuNuloTorpedo(TabelaDoc)},
      {"campodoc", textoOuNuloTorpedo(CampoDoc)},
      {"iddoc", inteiroOuNuloTorpedo(IdDoc)},
      {"nome", textoOuNuloTorpedo(NomeDestino, 100)},
      {"tabdestino", textoOuNuloTorpedo(TabelaDestino, 100)},
      {"iddestino", inteiroOuNuloTorpedo(IdDestino)},
      {"campodestino", textoOuNuloTorpedo(CampoDestino)},
      {"origem", textoOuNuloTorpedo(Origem, 50)},
      {"assunto", textoOuNuloTorpedo(Assunto, 40)},
      {"telefone", textoOuNuloTorpedo(telefone)},
      {"mensagem", Mensagem},
      {"datainicio", dataOuNuloTorpedo(DataInicio)},
      {"horainicio", textoOuNuloTorpedo(HoraInicio.trimmed())},
      {"datafim", dataOuNuloTorpedo(DataFim)},
      {"horafim", textoOuNuloTorpedo(HoraFim.trimmed())},
  };
  for (const auto& [nome, valor] : valores) q.ParamByName(QLatin1String(nome))->SetValue(valor);
  try {
    q.ExecSQL();
  } catch (const EDatabaseError& e) {
    // The log gets the database's error and the name of the table, not the values that were being
    // inserted.
    GravaLog(QStringLiteral("Executa Sql Rede"), QStringLiteral("insert into torpedo: ") + e.Message());
    MostraMensagem(Sessao.Apelido() + QStringLiteral(", não foi possível incluir o SMS na lista de disparo: ") +
                       e.Message() + QStringLiteral(" !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 10, 0);
    return false;
  }
  return true;
}

void DefineJanelaTorpedo(JanelaTorpedo j) { janelaTorpedoInstalada() = std::move(j); }
bool TemJanelaTorpedo() { return static_cast<bool>(janelaTorpedoInstalada()); }
void AbreJanelaTorpedo(const DestinoTorpedo& d) {
  // Without an installed window the call returns silently, so a caller that must tell the user
  // asks TemJanelaTorpedo first.
  if (janelaTorpedoInstalada()) janelaTorpedoInstalada()(d);
}

QString NomeClienteEmail;
QString NomeVendedorEmail;

void DefineCompositorEmail(CompositorEmail c) { compositorEmailInstalado() = std::move(c); }
bool TemCompositorEmail() { return static_cast<bool>(compositorEmailInstalado()); }
// The same arrangement as the SMS window: TemCompositorEmail tells beforehand whether this call
// will open anything.
void AbreCompositorEmail(const PedidoCompositorEmail& p) {
  if (compositorEmailInstalado()) compositorEmailInstalado()(p);
}
