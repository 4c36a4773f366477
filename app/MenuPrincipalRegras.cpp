/*
 * Decides what the main window shows, apart from its widgets: panel width, title, module entries
 * and help topics. ModulosDoMenu builds the entries from the running module and the user's rights;
 * an entry's caption then gives a context number, which AjudaDoModulo turns into a help file and
 * topic. The captions are the keys between these steps, so they must match exactly.
 */
#include "app/MenuPrincipalRegras.h"

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"

// The value 1024 is matched exactly: it gives 90, while 800 and 1360 give 130 and 1361 gives 150.
int LarguraPainelMenu(int LarguraTela) {
  if (LarguraTela == 1024) return 90;
  return LarguraTela > 1360 ? 150 : 130;
}

QString TituloMenuPrincipal() {
  const QString modulo = ModuloEmExecucao();
  const QString resto = QStringLiteral(" - ") + PrimeiraMaiuscula(NomeEdicao) + QStringLiteral(" - ") + VersaoPrograma;
  // Two module names share one title, which differs from what either name would give.
  if (modulo == u"DURUDUD" || modulo == u"BRISVEL") return QStringLiteral(" Brisvel") + resto;
  return u' ' + PrimeiraMaiuscula(modulo) + resto;
}

QList<ItemModulo> ModulosDoMenu() {
  const QString m = ModuloEmExecucao();
  QList<ItemModulo> r;
  // A null right means that none is needed. A false condition skips the rights check, and fromUtf8
  // keeps the accents of captions such as Clínica.
  const auto entra = [&](bool condicao, const char* direito, const char* caption, int imagem) {
    if (condicao && (!direito || TemDireito(QLatin1String(direito)))) r.append({QString::fromUtf8(caption), imagem});
  };
  // The order of these calls is the order on screen, and MontaMenu opens the first entry, so the
  // module's own entry comes before the common ones.
  entra(m == u"SARDENO", "kelvorvisivelsardeno", "Sardeno", 31);
  entra(m == u"VAZUDUDEDERU", "kelvorerpvisivelclinicadentaria", "Clínica", 17);
  entra(m == u"CALIMO", nullptr, "Calimo", 11);
  // At most one of the trade profiles applies.
  struct Perfil {
    const char* modulo;
    const char* direito;
    const char* caption;
    int imagem;
  };
  // The module's name and the caption may differ: DURUDUD, for example, shows as Brisvel.
  static const Perfil perfis[] = {
      {"TEMERI", "kelvorfiscalvisiveltemeri", "Temeri", 26},
      {"BEAUTY", "kelvorfiscalvisivelbeauty", "Duvoze", 27},
      {"OTICA", "kelvorfiscalvisivelotica", "Ótica", 25},
      {"OFICINA", "kelvorfiscalvisiveloficina", "Oficina", 24},
      {"KELVOR CAIXA", "kelvorfiscalvisivelcaixa", "Caixa", 0},
      {"BRODIX", "kelvorfiscalvisivelbrodix", "Brodix", 28},
      {"MERCADO", nullptr, "Mercado", 32},
      {"PELIMAR", "kelvorfiscalvisivelpelimar", "Pelimar", 30},
      {"DIZIDORIRO", "petanimaisver", "Pet clínica", 23},
      {"PRODUCAO", "kelvorerpvisivelproducao", "Produção", 4},
      {"DURUDUD", "kelvorfiscalvisivelgourmet", "Brisvel", 22},
  };
  for (const Perfil& p : perfis)
    if (m == QLatin1String(p.modulo)) {
      // The right is still checked here, so a matching module may end up without its profile
      // entry.
      entra(true, p.direito, p.caption, p.imagem);
      break;
    }
  // CALIMO gets just its own entry and E-commerce; VELTRANE loses Estoque but keeps the other
  // common entries.
  const bool calimo = m == u"CALIMO";
  entra(true, nullptr, "E-commerce", 33);
  entra(!calimo && m != u"VELTRANE", "kelvorfiscalvisivelestoque", "Estoque", 3);
  entra(!calimo, "kelvorfiscalvisivelfinanceiro", "Financeiro", 15);
  entra(!calimo, nullptr, "SMS", 29);
  entra(!calimo, "kelvorfiscalvisivelcobranca", "Cobrança", 2);
  entra(!calimo, nullptr, "Tabelas", 14);
  entra(!calimo, nullptr, "Relatórios", 9);
  entra(!calimo, nullptr, "Utilitários", 6);
  return r;
}

int ContextoAjudaModulo(const QString& Caption) {
  static const QList<QPair<QString, int>> contextos = {
      {QStringLiteral("Pet clínica"), -1}, {QStringLiteral("Caixa"), -3},      {QStringLiteral("Mercado"), -3},
      {QStringLiteral("Brodix"), -3},      {QStringLiteral("Pelimar"), -9},    {QStringLiteral("Brisvel"), -2},
      {QStringLiteral("Estoque"), -5},     {QStringLiteral("Tabelas"), -6},    {QStringLiteral("Relatórios"), -8},
      {QStringLiteral("Utilitários"), -7}, {QStringLiteral("Financeiro"), -4},
  };
  for (const auto& c : contextos)
    if (c.first == Caption) return c.second;
  // Captions without a context, such as SMS, return NaoMuda, which tells abreModulo to keep the
  // present one.
  return NaoMuda;
}

AjudaModulo AjudaDoModulo(int Contexto) {
  // Builds the result for the contexts that share the operational help file and differ in topic
  // alone.
  const auto operacional = [](const char* topico) {
    return AjudaModulo{QStringLiteral("\\help\\help_kelvor_operacional.chm"), QStringLiteral("help_kelvor_operacional"),
                       QLatin1String(topico)};
  };
  switch (Contexto) {
    case -9:
      return {QStringLiteral("\\help\\help_pelimar.chm"), QStringLiteral("help_pelimar"), QStringLiteral("0")};
    case -8:
      return operacional("98");
    case -7:
      return operacional("24");
    case -6:
      return operacional("32");
    case -5:
      return operacional("85");
    case -4:
      return operacional("384");
    case -3:
      return {QStringLiteral("\\help\\help_kelvorpaf.chm"), QStringLiteral("help_kelvorpaf"), QStringLiteral("0")};
    case -2:
      return {QStringLiteral("\\help\\help_gourmet.chm"), QStringLiteral("help_gourmet"), QStringLiteral("0")};
    case -1:
      return {QStringLiteral("\\help\\help_dizidoriro.chm"), QStringLiteral("help_dizidoriro"), QStringLiteral("0")};
    default:
      // Context 0, the window's value until a module with its own context is opened, ends here
      // with topic 0.
      return operacional("0");
  }
}
