#include "app/FrMenuEcommerceRegras.h"

#include "products/EstLojaRegras.h"

const QList<BotaoMenu>& BotoesMenuEcommerce() {
  static const QList<BotaoMenu> b = {
      {"BtConfig", "Configuração do E-commerce", 0, "\\config", "preferences-system", ""},
      {"Empresa", "Relação de empresas do grupo", 36, "\\empresa", "user-home", "EmpresaVer"},
      {"BtEstoque", "Cadastro de Produtos, Serviços, Mat Prima e Locação", 86, "\\estoque", "package-x-generic",
       "estverestoque"},
  };
  return b;
}

AvisoEcommerce ConfereEcommerce(const QString& Apelido, bool Nuvem, const std::function<QString()>& PreparaPrograma,
                                const QString& EmpresaAtual) {
  if (!Nuvem)
    return {Apelido + QStringLiteral(", o E-commerce só está disponível na versão halvani entre em contato com a Kelvor "
                                     "para migrar seu sistema para Kelvor Halvani hospedado na Google."),
            QStringLiteral("Atenção"), QStringLiteral("OK")};
  if (const QString falta = PreparaPrograma ? PreparaPrograma() : SemProgramaExterno(Apelido, QStringLiteral("lojakelvor.exe"));
      !falta.isEmpty())
    return {falta, QStringLiteral("Atenção !!!"), QStringLiteral("ERRO")};
  if (EmpresaAtual.isEmpty())
    return {Apelido + QStringLiteral(", você não definiu na configuração qual o nome da empresa padrão para assumir em "
                                     "todas as movimentações que serão realizadas no sistema e tambem para o "
                                     "E-commerce. Entre na configuração e defina para solucionar o problema."),
            QStringLiteral("Configuração Incompleta"), QStringLiteral("OK")};
  return {};
}
