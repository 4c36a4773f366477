#pragma once
// The settings loaders: they copy the settings rows and on/off options of the shop
// (configgeral and its companions, cfblob) and of this workstation (configgrl and
// cfgrlblob followed by the workstation number) into the program-wide values of
// app/core/FrmVariaveis_Configuracao.h and the option lists of the global state.
// They run at login and after the global settings screen, through
// RecarregaConfiguracao; the customer register loads the area "cliente" itself.
#include <QString>
#include <functional>

// Rebuilds the four option key lists: ListaConfigRede / ListaConfigRedeTotal (cfblob,
// the options on and all) and ListaConfigLocal / ListaConfigLocalTotal (this
// workstation's option table).
void MontaMemoConfigDireito();
// This workstation's settings row and options.
void SetConfiguracaoLocal();
// The flags of one area: "todos", "fiscal", "caixa" or "cliente" (any case); any
// other text only switches the memory timer on and names the databases.
void CarregaConfiguracaoArea(const QString& Area);
// The network-wide settings.
void SetConfiguracaoGlobal();
// Every settings list and value: SetConfiguracaoLocal, the areas "todos", "fiscal"
// and the running module's area ("caixa" for this program), SetConfiguracaoGlobal.
void RecarregaConfiguracao();

// What the loaders reach outside the settings: the timers of the timer module, the
// tax-burden table of a state and the schema check. The program installs them when
// those modules exist; until then each does nothing.
struct ServicosConfiguracao {
  std::function<void(bool Ligado)> TimerContagemEstoque;
  std::function<void(bool Ligado)> TimerMemoria;
  std::function<void(bool Ligado)> TimerPoynt;
  std::function<void(int Milissegundos)> IntervaloTelaInatividade;
  // Loads the tax-burden table of the state into the workstation's ibptax.
  std::function<void(const QString& Estado)> ImportaTabelaIBPTax;
  // Makes sure the XML schema files are in the program folder.
  std::function<void()> VerificaSchemas;
};
ServicosConfiguracao& ServicosDaConfiguracao();
