#include "db/OpcoesConfiguracao.h"

#include <QHash>
#include <QStringList>

#include "app/core/FrmVariaveis_Catalogos.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/EstruturaApoio.h"
#include "db/GenericoDb.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/TravaRede.h"
#include "db/UntFuncoesSql.h"

namespace {

// One of the two option tables and the catalogue it follows.
struct Alvo {
  QString Tabela;
  TZConnection* Conexao;
  const QStringList& Catalogo;
  QString Data;  // the catalogue's date, dd/mm/yyyy
  bool Estacao;  // this workstation's table: its own database, explicit recno
};

Alvo alvoRede(TKvDb& Conexoes, const QStringList& Catalogo) {
  return {QStringLiteral("cfblob"), &Conexoes.Rede, Catalogo, DataCatalogoConfiguracao, false};
}

Alvo alvoEstacao(TKvDb& Conexoes, const QString& Tabela, const QStringList& Catalogo) {
  return {Tabela, kv::estrutura::local(Conexoes), Catalogo, DataCatalogoMaquina, true};
}

bool executa(const Alvo& a, const QString& sql) {
  return a.Estacao ? kv::estrutura::executaLocal(a.Conexao, sql) : ExecutaSql(sql, a.Conexao);
}

void renomeiaModuloAntigo(const Alvo& a) {
  executa(a,
          QStringLiteral("update ") + a.Tabela + QStringLiteral(" set principal='Brisvel' where principal='Durudud'"));
}

bool desatualizada(const Alvo& a) {
  return kvschema::TemLinha(a.Conexao, QStringLiteral("select recno from ") + a.Tabela +
                                           QStringLiteral(" where data<") + DataSql(a.Data) +
                                           QStringLiteral(" or data is null limit 0,1"));
}

// A row of the table as the refresh sees it.
struct Linha {
  qint64 Recno = 0;  // 0: a row this refresh inserts
  QString Principal, Secundario, Terciario, Quaternario, Mobile;
  bool Alterada = false;    // levels or mobile to be written
  bool Confirmada = false;  // a catalogue line holds its key
};

// Brings the table into line with its catalogue. Nothing is deleted unless every
// row was read and every confirmation and insertion was written: a failed read
// would make every option new at its default, and a failed batch would leave its
// options unconfirmed and lose the user's choices with them. The rows are dated
// with the catalogue only then, so a run that stopped is done again at the next start.
// Vez, for the shared table, is the lock the run holds: renewed as it goes, and
// held still when the unconfirmed rows are deleted.
void reconcilia(const Alvo& a, VezTravaRede* Vez = nullptr) {
  const auto vivo = [Vez](bool agora = false) { return !Vez || Vez->Vivo(agora); };
  // The rows are read once; the catalogue is then matched against them in memory
  // and the table written back in a few statements.
  QString erro;
  const QString leitura =
      QStringLiteral("select recno,id_cfblob,nome,principal,secundario,terciario,quaternario,mobile from ") + a.Tabela;
  const QList<QStringList> lidas = kvschema::LeSql(a.Conexao, leitura, &erro);
  if (!erro.isEmpty()) {
    GravaLog(QStringLiteral("Opções não conferidas"), leitura + QStringLiteral("\r\n") + erro);
    return;
  }
  if (!executa(a, QStringLiteral("update ") + a.Tabela + QStringLiteral(" set testado=null"))) return;

  QHash<QString, Linha> linhas;
  qint64 maiorId = 0, maiorRecno = 0;
  for (const QStringList& r : lidas) {
    if (r.size() < 8) continue;
    maiorRecno = std::max(maiorRecno, r[0].toLongLong());
    maiorId = std::max(maiorId, r[1].toLongLong());
    const QString chave = r[2].toLower();
    if (linhas.contains(chave)) continue;
    linhas.insert(chave, Linha{r[0].toLongLong(), r[3], r[4], r[5], r[6], r[7], false, false});
  }

  QStringList novas;  // keys in the order they come in
  QHash<QString, OpcaoCatalogo> opcaoNova;
  for (const QString& texto : a.Catalogo) {
    if (texto.trimmed().isEmpty()) continue;
    const OpcaoCatalogo o = SeparaLinhaOpcao(texto, true);
    const QString chave = o.Nome.toLower();
    auto it = linhas.find(chave);
    if (it == linhas.end()) {
      linhas.insert(chave, Linha{0, o.Principal, o.Secundario, o.Terciario, o.Quaternario, o.Mobile, false, true});
      novas << chave;
      opcaoNova.insert(chave, o);
      continue;
    }
    Linha& l = *it;
    l.Confirmada = true;
    const bool niveisIguais = l.Principal == o.Principal && l.Secundario == o.Secundario &&
                              l.Terciario == o.Terciario && l.Quaternario == o.Quaternario;
    // Every confirmed row takes the line's handheld mark.
    if (!niveisIguais || l.Mobile != o.Mobile) {
      l.Alterada = true;
      l.Mobile = o.Mobile;
    }
    if (!niveisIguais) {
      l.Principal = o.Principal;
      l.Secundario = o.Secundario;
      l.Terciario = o.Terciario;
      l.Quaternario = o.Quaternario;
    }
    if (l.Recno == 0) {  // a key repeated in the catalogue: the later line wins
      OpcaoCatalogo& n = opcaoNova[chave];
      n.Principal = l.Principal;
      n.Secundario = l.Secundario;
      n.Terciario = l.Terciario;
      n.Quaternario = l.Quaternario;
      n.Mobile = l.Mobile;
    }
  }

  bool gravou = true;
  // Confirmed rows without changes, a few hundred at a time.
  QStringList confirmadas;
  for (auto it = linhas.cbegin(); it != linhas.cend(); ++it) {
    const Linha& l = it.value();
    if (l.Recno == 0 || !l.Confirmada) continue;
    if (l.Alterada) {
      gravou = executa(a, QStringLiteral("update ") + a.Tabela + QStringLiteral(" set testado='S',mobile=") +
                              EntreAspas(l.Mobile) + QStringLiteral(",quaternario=") + EntreAspas(l.Quaternario) +
                              QStringLiteral(",terciario=") + EntreAspas(l.Terciario) + QStringLiteral(",secundario=") +
                              EntreAspas(l.Secundario) + QStringLiteral(",principal=") + EntreAspas(l.Principal) +
                              QStringLiteral(" where recno=") + QString::number(l.Recno)) &&
               gravou;
    } else {
      confirmadas << QString::number(l.Recno);
    }
    if (!vivo()) return;
  }
  // Each batch goes only while the lock is held: one sent after it was lost
  // would write beside the workstation that took it.
  for (qsizetype i = 0; i < confirmadas.size(); i += 500) {
    if (!vivo()) return;
    gravou = executa(a, QStringLiteral("update ") + a.Tabela + QStringLiteral(" set testado='S' where recno in (") +
                            confirmadas.mid(i, 500).join(u',') + u')') &&
             gravou;
  }

  // New options at their default, numbered after the highest of the table.
  QStringList valores;
  const QString data = DataSql(a.Data);
  for (const QString& chave : novas) {
    const OpcaoCatalogo& o = opcaoNova[chave];
    QString v = u'(' + (a.Estacao ? QString::number(++maiorRecno) + u',' : QString()) + QString::number(++maiorId) +
                QStringLiteral(",'S',") + data;
    for (const QString* t : {&o.Mobile, &o.Principal, &o.Secundario, &o.Terciario, &o.Quaternario, &o.Nome, &o.Status})
      v += u',' + EntreAspas(*t);
    valores << v + u')';
  }
  for (qsizetype i = 0; i < valores.size(); i += 200) {
    if (!vivo()) return;
    gravou = executa(a, QStringLiteral("insert into ") + a.Tabela + QStringLiteral(" (") +
                            (a.Estacao ? QStringLiteral("recno,") : QString()) +
                            QStringLiteral("id_cfblob,testado,data,mobile,principal,secundario,terciario,"
                                           "quaternario,nome,status) VALUES ") +
                            valores.mid(i, 200).join(u',')) &&
             gravou;
  }
  if (!gravou || !vivo(true)) return;

  const QString apaga = QStringLiteral("delete from ") + a.Tabela + QStringLiteral(" where testado is null");
  const bool apagou =
      a.Estacao ? kv::estrutura::executaLocal(a.Conexao, apaga) : ExecutaSqlSemReplicacao(apaga, a.Conexao, true, true);
  if (apagou) executa(a, QStringLiteral("update ") + a.Tabela + QStringLiteral(" set data=") + data);
}

}  // namespace

void AtualizaConfiguracaoGlobal(TKvDb& Conexoes, const QStringList& Catalogo, VezTravaRede* Externa) {
  if (desatualizada(alvoRede(Conexoes, Catalogo))) MontaConfiguracaoGlobal(Conexoes, Catalogo, false, Externa);
  if (!VerificaTabela(kv::estrutura::local(Conexoes), QStringLiteral("ibptax"), QStringLiteral("codigo")) && GenericoDb)
    GenericoDb->CriaIbptax();
}

void MontaConfiguracaoGlobal(TKvDb& Conexoes, const QStringList& Catalogo, bool Forca, VezTravaRede* Externa) {
  const Alvo a = alvoRede(Conexoes, Catalogo);
  renomeiaModuloAntigo(a);
  if (!desatualizada(a) && !Forca) return;
  // Workstations starting together would each mark every row unconfirmed and
  // delete the rows the other had not confirmed again, the shop's choices with
  // them, and each insert the new options: one refreshes at a time, and one that
  // waited refreshes only what is still out of date.
  ExecutaComTravaRede(a.Conexao,
                      {QStringLiteral("opcoes cfblob"),
                       QStringLiteral("Aguardando outra estação atualizar as opções do sistema..."),
                       QStringLiteral("As opções do sistema não foram atualizadas")},
                      [&](VezTravaRede& vez) {
                        if ((Forca && !vez.Esperou()) || desatualizada(a)) reconcilia(a, &vez);
                      },
                      Externa);
}

void AtualizaConfiguracaoMaquina(TKvDb& Conexoes, const QString& Tabela, const QStringList& Catalogo) {
  if (desatualizada(alvoEstacao(Conexoes, Tabela, Catalogo))) MontaConfiguracaoMaquina(Conexoes, Tabela, Catalogo);
}

void MontaConfiguracaoMaquina(TKvDb& Conexoes, const QString& Tabela, const QStringList& Catalogo) {
  const Alvo a = alvoEstacao(Conexoes, Tabela, Catalogo);
  renomeiaModuloAntigo(a);
  if (!desatualizada(a)) return;
  reconcilia(a);
}
