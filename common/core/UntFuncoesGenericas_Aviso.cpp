/*
 * Builds and shows the welcome window that asks a new user for a first password. The kind of
 * notice is compared exactly, so "primeiro" in lower case shows nothing.
 */
#include "common/core/UntFuncoesGenericas_Aviso.h"

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"

void AvisoSistema(const QString& Modulo, const QString& Tipo) {
  // A copy, because the name shown may differ from the one received.
  QString modulo = Modulo;
  // The comparison uses the form PrimeiraMaiuscula gives, but a module that does not match is
  // shown exactly as it was passed.
  if (PrimeiraMaiuscula(modulo) == QLatin1String("Durudud")) modulo = QStringLiteral("Brisvel");
  if (Tipo != QLatin1String("Primeiro")) return;
  MostraMensagem(QStringLiteral("  Bem Vindo ao ") + modulo +
                     QStringLiteral(" da Kelvor Software Company , este é seu primeiro ") +
                     QStringLiteral("acesso ao Sistema. É necessário criar uma senha inicial, ") +
                     QStringLiteral("digite o Usuário e a (Senha com 10 dígitos no máximo) , ") +
                     QStringLiteral("esta será sua chave de acesso. Antes de começar a ") +
                     QStringLiteral("usar o programa olhe o Help ele mostra como funciona tudo no ") +
                     QStringLiteral("Sistema. Para Acionar o Help click com o Botão direito do ") +
                     QStringLiteral("mouse sobre aquilo que deseja saber explicações."),
                 QStringLiteral("Atenção !!!"), QStringLiteral("ERRO"), 0, clYellow, 0, 0);
}
