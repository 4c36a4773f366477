/*
 * Reads the workstation's label set-up and prints label rows through a work table, each over a
 * connection picked by EscolheConexao. It also holds the one opener of the set-up window,
 * installed from elsewhere so that the registers need not know that window.
 */
#include "customers/gui/EtiquetaTela.h"

#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesImpressao.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "customers/MalaDir.h"
#include "db/CriadorTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvCor.h"

// Config is filled even when the set-up is refused, so callers must go by the result.
bool LeConfigEtiquetaTela(ConfigEtiqueta& Config) {
  Config = LeConfigEtiqueta(TabelaConfigMaquina, EscolheConexao(&KvDb->Local, &KvDb->Rede));
  if (const QString recusa = ChecaColunasEtiqueta(Config.Colunas); !recusa.isEmpty()) {
    MostraMensagem(ApelidoLogado + QStringLiteral(", ") + recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0,
                   clRed, 0, 0);
    return false;
  }
  return true;
}

void ImprimeEtiquetasTela(QWidget* Pai, const QList<QStringList>& Linhas, const ConfigEtiqueta& Config) {
  const QString tabela = NomeTabelaMaquina(QStringLiteral("tempetiqueta"));
  TZConnection* tmp = EscolheConexao(&KvDb->Tmp, &KvDb->Rede);
  // The rows go in before the report is built on the same table and connection. The report belongs
  // to m, which lives until the print call returns.
  GravaLinhasEtiqueta(Linhas, tabela, tmp);
  TMalaDireta m(tabela, tmp);
  m.MontaEtiqueta(Config);
  ImprimeVisualizaRelatorio(Pai, m.Relatorio.get(), nullptr, nullptr, nullptr, QStringLiteral("V"));
}

namespace {
std::function<void()>& aberturaConfiguracaoEtiqueta() {
  // Created on first use, so it can be installed at any point of the start-up.
  static std::function<void()> f;
  return f;
}
}  // namespace

void DefineConfiguracaoEtiqueta(std::function<void()> Abertura) { aberturaConfiguracaoEtiqueta() = std::move(Abertura); }
bool TemConfiguracaoEtiqueta() { return bool(aberturaConfiguracaoEtiqueta()); }
void AbreConfiguracaoEtiquetaRegistro() {
  if (aberturaConfiguracaoEtiqueta()) aberturaConfiguracaoEtiqueta()();
}
