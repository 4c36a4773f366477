/*
 * Sets up the clients of the networks reached through a library. The terminal number that
 * LeNumeroTerminalEstacaoTef reads from the database goes into ConfiguraRedesBibliotecaTef, which
 * takes the rest from an INI file in the program folder and writes straight into the client
 * objects. A network for which ClienteComo answers null is left alone.
 */
#include "tef/FrmTefNaoFiscalRedesRegras.h"

#include <QDir>
#include <QSettings>

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "tef/KvTEFDCappta.h"
#include "tef/KvTEFDCliDTEF.h"
#include "tef/KvTEFDCliSiTef.h"
#include "tef/KvTEFDVeSPague.h"

QString NumeroTerminalCliDTEFTef(const QString& DaEstacao) { return PrimeiroPreenchido(DaEstacao, QStringLiteral("001")); }

QString LeNumeroTerminalEstacaoTef(TZConnection* Estacao, const QString& TabelaConfig) {
  if (!Estacao || TabelaConfig.isEmpty()) return {};
  // The table name is joined to the text because a table cannot be a bound parameter.
  return PegaValorSql(QStringLiteral("select numeroterminal from ") + TabelaConfig + QStringLiteral(" limit 0,1"),
                      Estacao)
      .trimmed();
}

void ConfiguraRedesBibliotecaTef(TKvTEFD& Tef, const QString& NumeroTerminalEstacao, const QString& PastaPrograma) {
  QSettings ini(QDir(PastaPrograma).filePath(QStringLiteral("KelvorTef.ini")), QSettings::IniFormat);
  if (auto* d = Tef.ClienteComo<TKvTEFDCliDTEF>(gpCliDTEF)) {
    d->NumeroTerminal = NumeroTerminalCliDTEFTef(NumeroTerminalEstacao);
    const QString biblioteca = ini.value(QStringLiteral("CliDTEF/Biblioteca")).toString().trimmed();
    // A missing or blank entry leaves the library name the client already holds.
    if (!biblioteca.isEmpty()) d->NomeBiblioteca = biblioteca;
    d->DefinePastaComprovantes(d->PastaComprovantes());
  }
  if (auto* s = Tef.ClienteComo<TKvTEFDCliSiTef>(gpCliSiTef)) {
    s->ArqLOG = QDir(PastaPrograma).filePath(QStringLiteral("CliSiTef.log"));
    // The defaults stand in for an absent key; a key present but blank gives an empty text.
    s->EnderecoIP = ini.value(QStringLiteral("CliSiTef/EnderecoIP"), QStringLiteral("localhost")).toString().trimmed();
    s->CodigoLoja = ini.value(QStringLiteral("CliSiTef/CodigoLoja"), QStringLiteral("00000000")).toString().trimmed();
    s->NumeroTerminal = ini.value(QStringLiteral("CliSiTef/NumeroTerminal"), QStringLiteral("SE000001")).toString().trimmed();
  }
  if (auto* v = Tef.ClienteComo<TKvTEFDVeSPague>(gpVeSPague)) {
    v->ArqLOG = QDir(PastaPrograma).filePath(QStringLiteral("VeSPague.log"));
    // A name or version set earlier is kept.
    if (v->Aplicacao.trimmed().isEmpty()) v->Aplicacao = QStringLiteral("Kv_TEFDDemo");
    if (v->AplicacaoVersao.trimmed().isEmpty()) v->AplicacaoVersao = QStringLiteral("1.0");
  }
  if (auto* c = Tef.ClienteComo<TKvTEFDCappta>(gpCappta)) {
    const QString biblioteca = ini.value(QStringLiteral("Cappta/Biblioteca")).toString().trimmed();
    if (!biblioteca.isEmpty()) c->NomeBiblioteca = biblioteca;
  }
}
