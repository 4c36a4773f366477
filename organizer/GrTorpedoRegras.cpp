/*
 * Decides whether an SMS may be composed and queued, working only on the values passed in.
 * AbreTorpedo runs when the window opens, ConfereTorpedo before a text is queued, and both count
 * through TextoTorpedo, so what is counted is the text that is queued. A limit of 0 from
 * LimiteTorpedo makes AbreTorpedo refuse.
 */
#include "organizer/GrTorpedoRegras.h"

#include "common/core/UntFuncoesGenericas_Texto.h"

int LimiteTorpedo(const QString& SmsQtCaracter) {
  const qint64 n = InteiroDoTexto(SmsQtCaracter).value_or(0);  // none configured: no limit to send by
  return n > 0 ? int(n) : 0;
}

AberturaTorpedo AbreTorpedo(const QString& Nome, const QString& Origem, const QString& Telefone, int Limite,
                            const QString& Assinatura, const QString& Apelido) {
  AberturaTorpedo a;
  a.Destino = PrimeiraMaiuscula(Origem);
  // The limit is checked before the phone, so with both wrong only the limit is reported.
  // Telefone, Nome and Restantes stay unset on either refusal.
  if (Limite <= 0) {
    a.Recusa = Apelido + QStringLiteral(", você não configurou a quantidade de caracteres que pode ter na mensagem, "
                                        "entre na configuração e defina  !!!");
    return a;
  }
  const QString digitos = SoNumeros(Telefone);
  if (digitos.size() != 11) {
    a.Recusa = Apelido + QStringLiteral(", celular ") + digitos +
               QStringLiteral(" tem que ter 11 dígitos 2 do DDD e 9 do telefone !!!");
    return a;
  }
  a.Telefone = digitos;
  a.Nome = PrimeiraMaiuscula(Nome);
  a.Restantes = RestantesTorpedo(Limite, Assinatura, QString());
  return a;
}

QString RotuloAssinaturaTorpedo(const QString& Assinatura) { return QStringLiteral(" :") + Assinatura; }

int RestantesTorpedo(int Limite, const QString& Assinatura, const QString& Texto) {
  // With limit 160, signature "Loja" and no text, ":Loja" takes 5 and 155 remain.
  return Limite - int(TextoTorpedo(Texto, Assinatura).size());
}

QString TextoTorpedo(const QString& Texto, const QString& Assinatura) {
  return Texto + u':' + Assinatura.trimmed();
}

RecusaTorpedo ConfereTorpedo(const QString& Assinatura, const QString& Texto, int Limite, const QString& Apelido) {
  if (Assinatura.trimmed().isEmpty())
    return {Apelido + QStringLiteral(", assinatura do torpedo não foi definida informe ao supervisor para enviar um "
                                     "torpedo !!!"),
            QStringLiteral("Atenção !!!")};
  // Trimmed for this test only: TextoTorpedo keeps the outer blanks, and they count towards the
  // limit.
  if (Texto.trimmed().size() <= 10)
    return {Apelido + QStringLiteral(", o texto não parece suficiente para enviar um torpedo !!!"),
            QStringLiteral("Atenção !!!")};
  // A text that leaves exactly 0 is accepted.
  if (RestantesTorpedo(Limite, Assinatura, Texto) < 0)
    return {Apelido + QStringLiteral(", tamanho da mensagem + assinatura não pode superior ao máximo permitido que é [") +
                QString::number(Limite) + QStringLiteral("] !!!"),
            QStringLiteral("Atenção")};
  return {};
}
