#include "common/DireitosUsuario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "app/core/FrmVariaveis_Catalogos.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Arquivos.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/TravaRede.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"

namespace {

// Rows go in by the few hundred, so no statement grows too long.
constexpr int LinhasPorInsert = 300;

QString valores(const QStringList& campos) {
  QStringList q;
  q.reserve(campos.size());
  for (const QString& c : campos) q << EntreAspas(c);
  return u'(' + q.join(u',') + u')';
}

// The catalogue lines that are not blank.
QStringList linhasCatalogo() {
  QStringList r;
  for (const QString& l : CatalogoSenhaBase())
    if (!l.trimmed().isEmpty()) r << l;
  return r;
}

QStringList insertsEmLotes(const QString& cabecalho, const QStringList& linhas) {
  QStringList r;
  for (qsizetype i = 0; i < linhas.size(); i += LinhasPorInsert)
    r << cabecalho + linhas.mid(i, LinhasPorInsert).join(u',');
  return r;
}

// What else goes into the posting of a user's catalogue rights: Cria, his row
// written first (an ERecusaLancamento it throws lands in *Recusa).
struct ComODono {
  std::function<void()> Cria;
  QString* Recusa = nullptr;
};

bool ativaPrimeiroAcessoTravado(TZConnection* rede, const QString& id, const QString& Status, bool ApagaAntes,
                                const QString& NaoFeito, VezTravaRede& Vez, const ComODono& Dono);
void montaDireitosTravado(TZConnection* rede, const QString& IdVendedor, const QString& Tabela,
                          const std::function<void(int, int)>& Progresso, VezTravaRede& Vez);

}  // namespace

bool UsuarioDosDireitosTravado(TZConnection* Rede, const QString& Id) {
  TZQuery q(Rede);
  q.SQL.SetText(QStringLiteral("select id_vendedor from vendedor where id_vendedor=:id for update"));
  q.ParamByName(QStringLiteral("id"))->SetAsString(Id.trimmed());
  q.Open();
  return !q.IsEmpty();
}

QString TextoUsuarioExcluido(const QString& NaoFeito) {
  return NaoFeito + QStringLiteral(": o funcionário foi excluído em outra estação !!!");
}

void AvisaUsuarioExcluido(const QString& NaoFeito) {
  MostraMensagem(TextoUsuarioExcluido(NaoFeito), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

// A user's rows are written by one workstation at a time: two at once would each
// mark the rows unconfirmed and delete those the other had not confirmed again
// (rights granted lost), and each insert the rows of the keys he lacks.
bool ComDireitosDoUsuario(TZConnection* Rede, const QString& Tabela, const QString& Id, const QString& NaoFeito,
                          const std::function<void(VezTravaRede&)>& Corpo, VezTravaRede* Externa) {
  return ExecutaComTravaRede(Rede,
                             {QStringLiteral("direitos ") + Tabela.toLower() + u' ' + Id,
                              QStringLiteral("Aguardando outra estação gravar os direitos deste usuário..."), NaoFeito},
                             Corpo, Externa);
}

OpcaoCatalogo SeparaLinhaDireito(const QString& Linha) {
  OpcaoCatalogo o = SeparaLinhaOpcao(Linha, false);
  const qsizetype cerquilha = Linha.indexOf(u'#');
  o.Status = cerquilha >= 0 && Linha.mid(cerquilha + 1, 1) == u"T" ? QStringLiteral("T") : QStringLiteral("F");
  return o;
}

bool AtivaPrimeiroAcesso(TZConnection* Rede, const QString& Apelido, const QString& Status) {
  return AtivaPrimeiroAcessoId(
      Rede,
      kvschema::Valor(Rede, QStringLiteral("select id_vendedor from vendedor where apelido=") + EntreAspas(Apelido)),
      Status);
}

namespace {

// The user's catalogue rights written under his lock (his old rows first deleted
// when ApagaAntes); false when not done, the user told why.
bool gravaDireitosDoCatalogo(TZConnection* Rede, const QString& IdVendedor, const QString& Status, bool ApagaAntes,
                             const QString& NaoFeito, const ComODono& Dono = {}, VezTravaRede* Externa = nullptr) {
  const QString id = IdVendedor.trimmed();
  if (id.isEmpty() || id == u"0") return false;
  bool feito = false;
  return ComDireitosDoUsuario(
             Rede, QStringLiteral("vensenblob"), id, NaoFeito,
             [&](VezTravaRede& vez) {
               feito = ativaPrimeiroAcessoTravado(Rede, id, Status, ApagaAntes, NaoFeito, vez, Dono);
             },
             Externa) &&
         feito;
}

}  // namespace

bool AtivaPrimeiroAcessoId(TZConnection* Rede, const QString& IdVendedor, const QString& Status) {
  // The rows the user has are read inside the lock: one that waited adds only
  // what the other did not.
  return gravaDireitosDoCatalogo(Rede, IdVendedor, Status, false,
                                 QStringLiteral("Os direitos do usuário não foram criados"));
}

bool CriaUsuarioComDireitos(TZConnection* Rede, const QString& IdVendedor, const QString& Status,
                            const std::function<void()>& Cria, QString& Recusa, VezTravaRede* Externa) {
  Recusa.clear();
  return gravaDireitosDoCatalogo(Rede, IdVendedor, Status, false,
                                 QStringLiteral("Os direitos do usuário não foram criados"), {Cria, &Recusa}, Externa);
}

bool RecriaDireitosUsuario(TZConnection* Rede, const QString& IdVendedor, const QString& Status) {
  // The old rows go inside the lock and in the same posting as the new ones: a
  // turn not had or a batch refused leaves them as they were.
  return gravaDireitosDoCatalogo(Rede, IdVendedor, Status, true,
                                 QStringLiteral("Os direitos do usuário não foram recriados"));
}

namespace {

// The rows the user lacks (all of them when ApagaAntes: his rows go first) go in
// as one posting: a batch the server refuses, or the lock lost before it starts,
// leaves his rows as they were and the rows' catalogue date untouched, so the
// next run makes them. False when not done, the user told why.
// The user of that id is stored (read again; false when it cannot be told).
bool usuarioGravado(TZConnection* Rede, const QString& Id) {
  try {
    TZQuery q(Rede);
    q.SQL.SetText(QStringLiteral("select count(*) from vendedor where id_vendedor=:id"));
    q.ParamByName(QStringLiteral("id"))->SetAsString(Id);
    q.Open();
    return q.Fields(0)->AsLargeInt() == 1;
  } catch (const EDatabaseError&) {
    return false;
  }
}

bool ativaPrimeiroAcessoTravado(TZConnection* rede, const QString& id, const QString& Status, bool ApagaAntes,
                                const QString& NaoFeito, VezTravaRede& Vez, const ComODono& Dono) {
  const QStringList linhas = linhasCatalogo();
  MostraProgresso(QString(), QStringLiteral("criar"), QStringLiteral("Ativando primeiro acesso"), -1,
                  int(linhas.size() / 100) + 1);
  QSet<QString> presentes;
  if (!ApagaAntes)
    for (const QString& nome :
         kvschema::Coluna(rede, QStringLiteral("select nome from vensenblob where id_vendedor=") + EntreAspas(id)))
      presentes << nome.toLower();
  const QString data = DataSqlSemAspas(DataCatalogoDireitos);
  QStringList novas;
  int n = 0;
  for (const QString& linha : linhas) {
    if (++n % 100 == 0) MostraProgresso(QString(), QStringLiteral("andamento"), QString(), 1, 0);
    const OpcaoCatalogo o = SeparaLinhaDireito(linha);
    if (o.Nome.isEmpty() || presentes.contains(o.Nome.toLower())) continue;
    presentes << o.Nome.toLower();
    novas << valores({id, o.Nome, data, o.Principal, o.Secundario, o.Terciario, o.Quaternario, o.Mobile, Status});
  }
  const QStringList script =
      insertsEmLotes(QStringLiteral("insert into vensenblob (id_vendedor,nome,data,principal,secundario,terciario,"
                                    "quaternario,mobile,status) values "),
                     novas);
  // The statements stay in the program folder for whoever needs to see what ran.
  const QString arquivo = CaminhoPrograma(QStringLiteral("\\txt\\script.txt"));
  ApagaArquivo(arquivo);
  QDir().mkpath(QFileInfo(arquivo).absolutePath());
  QFile f(arquivo);
  if (f.open(QIODevice::WriteOnly | QIODevice::Text)) f.write((script.join(QStringLiteral(";\n")) + u";\n").toUtf8());
  bool feito = false;
  if (Vez.Vivo(true)) {
    try {
      bool semUsuario = false;
      ExecutaLancamento(
          [&] {
            if (Dono.Cria) Dono.Cria();
            // A user another workstation deleted since he was read gets no rows:
            // they would hang under an id nobody holds. His row is locked here so
            // the deletion cannot slip in before the rows are written.
            else if (!UsuarioDosDireitosTravado(rede, id)) {
              semUsuario = true;
              return;
            }
            if (ApagaAntes)
              ExecutaSql(QStringLiteral("delete from vensenblob where id_vendedor=") + EntreAspas(id), rede);
            for (const QString& sql : script) ExecutaSqlSemReplicacao(sql, rede);
            ExecutaSql(QStringLiteral("update vensenblob set id_cfblob=recno where id_cfblob is null or id_cfblob=''"),
                       rede);
          },
          rede);
      feito = !semUsuario;
      if (semUsuario) AvisaUsuarioExcluido(NaoFeito);
    } catch (const ERecusaLancamento& r) {
      MostraProgresso(QString(), QStringLiteral("fechar"), QString(), 0, 0);
      if (!Dono.Recusa) throw;
      *Dono.Recusa = r.mensagem();
      return false;
    } catch (const EDatabaseError& e) {
      MostraProgresso(QString(), QStringLiteral("fechar"), QString(), 0, 0);
      // A posting whose end was not seen (its answer lost once the server had
      // committed it) may have made the user: his row, which only this posting
      // writes, tells; then his rights are there too.
      if (Dono.Cria && usuarioGravado(rede, id)) return true;
      MostraMensagem(NaoFeito + QStringLiteral(": ") + e.Message(), QStringLiteral("Atenção"), QStringLiteral("OK"), 0,
                     clRed, 0, 0);
      return false;
    }
  }
  MostraProgresso(QString(), QStringLiteral("fechar"), QString(), 0, 0);
  return feito;
}

void montaDireitosTravado(TZConnection* rede, const QString& IdVendedor, const QString& Tabela,
                          const std::function<void(int, int)>& Progresso, VezTravaRede& Vez) {
  const QString id = EntreAspas(IdVendedor);
  // The user's rows, the first of each key being the one kept. When they cannot
  // be read nothing is touched: every right would come back at its default.
  const QString leitura = QStringLiteral("select recno,nome,principal,secundario,terciario,quaternario,mobile from ") +
                          Tabela + QStringLiteral(" where id_vendedor=") + id + QStringLiteral(" order by recno");
  QString erro;
  const QList<QStringList> lidas = kvschema::LeSql(rede, leitura, &erro);
  if (!erro.isEmpty()) {
    GravaLog(QStringLiteral("Direitos não conferidos"), leitura + QStringLiteral("\r\n") + erro);
    return;
  }
  if (!ExecutaSql(QStringLiteral("update ") + Tabela + QStringLiteral(" set testado=null where id_vendedor=") + id,
                  rede))
    return;
  struct Linha {
    QString recno;
    QStringList niveis;
  };
  QHash<QString, Linha> existentes;
  for (const QStringList& r : lidas)
    if (!existentes.contains(r.value(1).toLower())) existentes.insert(r.value(1).toLower(), {r.value(0), r.mid(2)});

  const QStringList linhas = linhasCatalogo();
  const QString data = DataSqlSemAspas(DataCatalogoDireitos);
  QStringList confirmadas, novas;
  QSet<QString> vistas;
  int n = 0;
  bool gravou = true;
  for (const QString& linha : linhas) {
    const OpcaoCatalogo o = SeparaLinhaDireito(linha);
    const QString chave = o.Nome.toLower();
    if (Progresso) Progresso(n + 1, int(linhas.size()));
    if (++n % 50 == 0 && !Vez.Vivo()) return;
    if (o.Nome.isEmpty() || vistas.contains(chave)) continue;
    vistas << chave;
    const QStringList niveis{o.Principal, o.Secundario, o.Terciario, o.Quaternario, o.Mobile};
    const auto e = existentes.constFind(chave);
    if (e == existentes.constEnd()) {
      novas << valores({IdVendedor, o.Nome, o.Status, o.Principal, o.Secundario, o.Terciario, o.Quaternario, o.Mobile,
                        data, QStringLiteral("S")});
      continue;
    }
    confirmadas << e->recno;
    if (e->niveis != niveis)
      gravou = ExecutaSql(QStringLiteral("update ") + Tabela + QStringLiteral(" set principal=") +
                              EntreAspas(o.Principal) + QStringLiteral(",secundario=") + EntreAspas(o.Secundario) +
                              QStringLiteral(",terciario=") + EntreAspas(o.Terciario) +
                              QStringLiteral(",quaternario=") + EntreAspas(o.Quaternario) + QStringLiteral(",mobile=") +
                              EntreAspas(o.Mobile) + QStringLiteral(" where recno=") + EntreAspas(e->recno),
                          rede) &&
               gravou;
  }
  for (qsizetype i = 0; i < confirmadas.size(); i += 500) {
    if (!Vez.Vivo()) return;
    gravou =
        ExecutaSql(QStringLiteral("update ") + Tabela + QStringLiteral(" set testado='S',data=") + EntreAspas(data) +
                       QStringLiteral(" where recno in (") + confirmadas.mid(i, 500).join(u',') + u')',
                   rede) &&
        gravou;
  }
  for (const QString& sql :
       insertsEmLotes(QStringLiteral("insert into ") + Tabela +
                          QStringLiteral(" (id_vendedor,nome,status,principal,secundario,terciario,quaternario,mobile,"
                                         "data,testado) values "),
                      novas)) {
    if (!Vez.Vivo()) return;
    gravou = ExecutaSqlSemReplicacao(sql, rede) && gravou;
  }
  // A right whose confirmation was not written would be lost with the unconfirmed,
  // and so would one another workstation confirms once the lock is no longer held.
  if (!gravou || !Vez.Vivo(true)) return;
  ExecutaSql(QStringLiteral("delete from ") + Tabela + QStringLiteral(" where id_vendedor=") + id +
                 QStringLiteral(" and testado is null"),
             rede);
  ExecutaSql(QStringLiteral("update ") + Tabela + QStringLiteral(" set id_cfblob=recno where id_vendedor=") + id, rede);
}

}  // namespace

bool MontaDireitosUsuario(TZConnection* Rede, const QString& IdVendedor, const QString& Tabela,
                          const std::function<void(int, int)>& Progresso) {
  const QString naoFeito = QStringLiteral("Os direitos do usuário não foram atualizados");
  bool semUsuario = false;
  return ComDireitosDoUsuario(Rede, Tabela, IdVendedor.trimmed(), naoFeito,
                              [&](VezTravaRede& vez) {
                                const bool dePessoa = Tabela.compare(u"vensenblob", Qt::CaseInsensitive) == 0;
                                // One that waited finds the rows the other refreshed.
                                if (vez.Esperou() && dePessoa && !DireitosDesatualizados(Rede, IdVendedor)) return;
                                // A user deleted at another workstation since his
                                // rows were seen (his deletion runs under this same
                                // turn, so it is over by now) has none: the refresh
                                // would write the whole catalogue under his id.
                                if (dePessoa && !UsuarioDosDireitosTravado(Rede, IdVendedor.trimmed())) {
                                  semUsuario = true;
                                  AvisaUsuarioExcluido(naoFeito);
                                  return;
                                }
                                montaDireitosTravado(Rede, IdVendedor, Tabela, Progresso, vez);
                              }) &&
         !semUsuario;
}

bool DireitosDesatualizados(TZConnection* Rede, const QString& IdVendedor) {
  return kvschema::TemLinha(Rede, QStringLiteral("select recno from vensenblob where id_vendedor=") +
                                      EntreAspas(IdVendedor) + QStringLiteral(" and (data<") +
                                      DataSql(DataCatalogoDireitos) + QStringLiteral(" or data is null) limit 1"));
}

QStringList DireitosConcedidos(TZConnection* Rede, const QString& IdVendedor) {
  QStringList r = kvschema::Coluna(Rede, QStringLiteral("select nome from vensenblob where id_vendedor=") +
                                             EntreAspas(IdVendedor) + QStringLiteral(" and status=binary 'T'"));
  for (QString& k : r) k = k.toLower();
  return r;
}
