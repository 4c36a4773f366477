/*
 * Each lookup here answers an empty string when it has nothing to give, and FusoDaLoja relies on
 * that to fall through from INI to register to EstadoEmpresa.
 */
#include "db/FusoDaLoja.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimeZone>

#include "app/core/FrmVariaveis.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvFiscalUtil.h"
#include "platform/KvIniMemoria.h"

QString ArquivoIniPrograma() {
  // Only the last suffix is dropped: loja.v2.exe reads loja.v2.ini.
  return CaminhoPrograma(u'\\' + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                         QStringLiteral(".ini"));
}

QString FusoHorarioDaEstacao() {
  TKvIniMemoria ini;
  ini.LeArquivo(ArquivoIniPrograma());
  return ini.ReadString(QStringLiteral("Geral"), QStringLiteral("FusoHorario"), QString()).trimmed();
}

// The state of the company as its register holds it; empty when there is none or the
// register cannot be read (a database still being made).
QString EstadoDaEmpresaNoCadastro(TZConnection* Conexao, const QString& Empresa) {
  // Trimming serves this test alone; the query gets the name as given.
  if (!Conexao || !Conexao->Connected() || Empresa.trimmed().isEmpty()) return QString();
  try {
    TZQuery q(Conexao);
    q.SQL.Add(QStringLiteral("select siglaestado from empresa where descricao=:empresa limit 1"));
    q.ParamByName(QStringLiteral("empresa"))->SetAsString(Empresa);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0)->AsString().trimmed();
  } catch (const EDatabaseError&) {
    // A failed read must look like a missing state, so that FusoDaLoja still reaches
    // EstadoEmpresa.
    return QString();
  }
}

QTimeZone FusoDaLoja(TZConnection* Conexao, const QString& Empresa) {
  const QTimeZone nomeado = kvfiscal::FusoNomeado(FusoHorarioDaEstacao());
  // An unknown zone name in the INI raises nothing; it counts as none, and the state decides.
  if (nomeado.isValid()) return nomeado;
  const QString estado = EstadoDaEmpresaNoCadastro(Conexao, Empresa);
  return kvfiscal::FusoDoEstado(!estado.isEmpty() ? estado : EstadoEmpresa);
}
