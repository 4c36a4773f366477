#include "maintenance/UtilSqlRegras.h"

#include <QList>
#include <QRegularExpression>
#include <utility>

#include "db/LoginConsole.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"

namespace kv::consolesql {

PaginasConsole PaginasDoConsole(bool Nuvem, const QString& FuncaoRede) {
  PaginasConsole p;
  if (Nuvem) {
    p.Local = p.Tmp = false;
  } else if (FuncaoRede.trimmed().compare(u"UNICO", Qt::CaseInsensitive) == 0) {
    p.Rede = false;
    p.Topo = PaginaSql::Local;
  }
  return p;
}

QString EtiquetaLog(PaginaSql Pagina) {
  switch (Pagina) {
    case PaginaSql::Rede: return QStringLiteral("[Rede] ");
    case PaginaSql::Local: return QStringLiteral("[Local] ");
    case PaginaSql::Tmp: return QStringLiteral("[Tmp] ");
  }
  return {};
}

QString PrefixoHistorico(PaginaSql Pagina) {
  switch (Pagina) {
    case PaginaSql::Rede: return QStringLiteral("(Rede)");
    case PaginaSql::Local: return QStringLiteral("(Local)");
    case PaginaSql::Tmp: return QStringLiteral("(Tmp)");
  }
  return {};
}

QString PrefixoMensagem(PaginaSql Pagina) {
  switch (Pagina) {
    case PaginaSql::Rede: return QStringLiteral("(ExecutaSqlRedeX) ");
    case PaginaSql::Local: return QStringLiteral("(ExecutaSqlLocalX) ");
    case PaginaSql::Tmp: return QStringLiteral("(ExecutaSqlTmpX) ");
  }
  return {};
}

namespace {

// What the server takes for the blank after "--" that opens a comment: a space
// or a control character of ASCII. Any other blank (a no-break space, an
// ideographic space) is not one: "--" followed by it is two minus signs.
bool brancoDoServidor(QChar c) { return c.unicode() <= 0x20 || c.unicode() == 0x7f; }

// The statement as the server reads it, for the search of what it does: lower
// case, comments out (a versioned comment's text kept), quoted texts emptied,
// quoted names unquoted, every run of blanks one space. BarraLiteral: the
// session's mode has NO_BACKSLASH_ESCAPES, so "\\" inside a text escapes nothing.
QString comandoParaConferir(const QString& Sql, bool BarraLiteral) {
  QString r;
  r.reserve(Sql.size());
  const qsizetype n = Sql.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = Sql[i];
    const QChar d = i + 1 < n ? Sql[i + 1] : QChar();
    if (c == u'\'' || c == u'"') {
      // A text: its content says nothing of what the statement does.
      for (++i; i < n; ++i) {
        if (Sql[i] == u'\\' && !BarraLiteral) {
          ++i;
        } else if (Sql[i] == c) {
          if (i + 1 < n && Sql[i + 1] == c) ++i;
          else break;
        }
      }
      r += QStringLiteral(" '' ");
    } else if (c == u'`') {
      for (++i; i < n && Sql[i] != u'`'; ++i) r += Sql[i].toLower();
    } else if (c == u'/' && d == u'*') {
      if (i + 2 < n && (Sql[i + 2] == u'!' || (Sql[i + 2] == u'M' && i + 3 < n && Sql[i + 3] == u'!'))) {
        // Run by the server: its text counts, its version number does not.
        i += Sql[i + 2] == u'!' ? 2 : 3;
        while (i + 1 < n && Sql[i + 1].isDigit()) ++i;
        r += u' ';
        continue;
      }
      const qsizetype fim = Sql.indexOf(QStringLiteral("*/"), i + 2);
      i = fim < 0 ? n : fim + 1;
      r += u' ';
    } else if (c == u'*' && d == u'/') {
      ++i;  // the end of a versioned comment
      r += u' ';
    } else if (c == u'#' || (c == u'-' && d == u'-' && (i + 2 >= n || brancoDoServidor(Sql[i + 2])))) {
      const qsizetype fim = Sql.indexOf(u'\n', i);
      i = fim < 0 ? n : fim;
      r += u' ';
    } else {
      r += c.toLower();
    }
  }
  return r.simplified();
}

}  // namespace

QString RecusaComando(const QString& Sql, const QString& ModoSql) {
  const QString s = comandoParaConferir(Sql, ModoSql.contains(QLatin1String("NO_BACKSLASH_ESCAPES"), Qt::CaseInsensitive));
  static const QList<std::pair<QRegularExpression, const char*>> arquivos = {
      {QRegularExpression(QStringLiteral("\\binto (outfile|dumpfile)\\b")), "into outfile / into dumpfile"},
      {QRegularExpression(QStringLiteral("\\bload (data|xml)\\b")), "load data"},
      {QRegularExpression(QStringLiteral("\\bload_file ?\\(")), "load_file"},
      {QRegularExpression(QStringLiteral("\\b(install|uninstall) (plugin|soname)\\b|\\bsoname\\b")), "plugin"},
      {QRegularExpression(QStringLiteral("\\b(data|index) directory\\b")), "data / index directory"},
  };
  static const QList<std::pair<QRegularExpression, const char*>> acessos = {
      {QRegularExpression(QStringLiteral("\\b(create|drop|rename|alter) (user|role)\\b")), "usuário"},
      {QRegularExpression(QStringLiteral("\\b(grant|revoke)\\b")), "grant / revoke"},
      {QRegularExpression(QStringLiteral("\\bset (password|role|default role)\\b")), "set password"},
      {QRegularExpression(QStringLiteral("\\bmysql ?\\.|^use mysql\\b")), "tabelas do servidor"},
  };
  for (const auto& [padrao, nome] : arquivos)
    if (padrao.match(s).hasMatch())
      return QStringLiteral("Comando não permitido no console [ %1 ]: ele grava ou lê arquivos no servidor.")
          .arg(QLatin1String(nome));
  for (const auto& [padrao, nome] : acessos)
    if (padrao.match(s).hasMatch())
      return QStringLiteral("Comando não permitido no console [ %1 ]: ele muda usuários ou permissões do servidor.")
          .arg(QString::fromUtf8(nome));
  // A setting of the whole server (its logs and their files among them), or one
  // that changes how the session reads the next statement (its mode, its
  // character set): the check above would no longer read as the server does.
  static const QRegularExpression configuracao(QStringLiteral(
      "\\bset\\b.*(\\b(global|persist|persist_only|sql_mode|names|charset|character set)\\b|@@(global|persist)\\b|"
      "\\bcharacter_set_\\w+|\\bcollation_\\w+)"));
  if (configuracao.match(s).hasMatch())
    return QStringLiteral("Comando não permitido no console [ set global / sql_mode / names ]: ele muda a configuração "
                          "do servidor ou como ele lê os comandos.");
  if (QRegularExpression(QStringLiteral("\\b(prepare|execute|deallocate)\\b")).match(s).hasMatch())
    return QStringLiteral("Comando não permitido no console [ prepare / execute ]: ele executa um texto como comando.");
  return {};
}

ResultadoComando ExecutaComando(TZConnection* Conexao, const QString& Sql) {
  ResultadoComando r;
  TZQuery q;
  try {
    q.SetConnection(Conexao);
    // Checked under the session's own mode, as the server will read it.
    q.SQL.SetText(QStringLiteral("select @@session.sql_mode"));
    q.Open();
    const QString modo = q.Fields(0)->AsString();
    q.Close();
    r.Erro = RecusaComando(Sql, modo);
    if (!r.Erro.isEmpty()) return r;
    q.SetParamCheck(false);
    q.SQL.SetText(Sql);
    q.ExecSQL();
    r.Ok = true;
  } catch (const EDatabaseError& e) {
    r.Erro = e.Message();
  }
  q.Close();
  return r;
}

QString ConectaConsole(TZConnection& Console, const TZConnection& Programa, TZConnection* Guarda) {
  Console.Disconnect();
  Console.BeforeConnect = {};
  Console.Assign(Programa);
  // The console's own login, with a new password, made with the program's
  // rights: only a server where the program may not make logins leaves the
  // console on the program's login.
  QString senha;
  bool faltaDireito = false;
  QString motivo = GaranteLoginConsole(Guarda, &senha, &faltaDireito);
  if (!motivo.isEmpty() && faltaDireito) {
    return QStringLiteral("O console não pôde usar um login próprio no servidor (") + motivo +
           QStringLiteral("): os comandos rodam com o login do programa, conferidos apenas pelo console.");
  }
  Console.SetUser(NomeLoginConsole(Guarda->Database()));
  Console.SetPassword(senha);
  // Each later link (one lost and made again) takes a new password first: the
  // one kept may have been changed since by another workstation's console.
  Console.BeforeConnect = [Guarda, nova = motivo.isEmpty()](TZConnection* c) mutable {
    if (std::exchange(nova, false)) return;
    QString s;
    const QString m = GaranteLoginConsole(Guarda, &s);
    if (!m.isEmpty())
      throw EDatabaseError(QStringLiteral("o login próprio do console não pôde ser preparado (") + m + u')');
    c->SetPassword(s);
  };
  if (motivo.isEmpty()) {
    try {
      Console.Connect();
      return QString();
    } catch (const EDatabaseError& e) {
      motivo = e.Message();
    }
  }
  Console.Disconnect();
  return QStringLiteral("O console não pôde entrar no servidor com o seu login próprio (") + motivo +
         QStringLiteral("): os comandos só rodam com ele, nunca com o login do programa, e falham até que ele entre.");
}

QString LinhaHistorico(PaginaSql Pagina, const QString& Sql, const ResultadoComando& R) {
  const QString cor = R.Ok ? QStringLiteral("#0000ff") : QStringLiteral("#ff0000");
  const QString texto = PrefixoHistorico(Pagina) + (R.Ok ? Sql + QStringLiteral(" [ok]") : R.Erro + QStringLiteral(" [ erro ]"));
  return QStringLiteral("<span style=\"color:%1; font-weight:bold\">%2</span>").arg(cor, texto.toHtmlEscaped());
}

}  // namespace kv::consolesql
