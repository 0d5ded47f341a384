<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id">
<context>
    <name>main</name>
    <message>
        <source>Quick Install</source>
        <translation>Instalasi kunci</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Menerima</translation>
    </message>
    <message>
        <source>Orv license agreement</source>
        <translation>Perjanjian Lisensi ORV</translation>
    </message>
    <message>
        <source>Custom path &gt;</source>
        <translation>Jalur khusus</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>Pilih direktori</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Jelajahi</translation>
    </message>
    <message>
        <source>Start Up Automatically</source>
        <translation>Mulai sendiri</translation>
    </message>
    <message>
        <source>Create Shortcut</source>
        <translation>Buat Pintasan</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Memasang ...</translation>
    </message>
    <message>
        <source>One-click acceleration</source>
        <translation>Akselerasi satu klik</translation>
    </message>
    <message>
        <source>simple</source>
        <translation>sederhana</translation>
    </message>
    <message>
        <source>easy to use</source>
        <translation>Mudah digunakan</translation>
    </message>
    <message>
        <source>stable</source>
        <translation>stabil</translation>
    </message>
    <message>
        <source>Smart cloud acceleration</source>
        <translation>Akselerasi cloud cerdas</translation>
    </message>
    <message>
        <source>Low latency</source>
        <translation>Latensi rendah</translation>
    </message>
    <message>
        <source>no freeze</source>
        <translation>Tidak macet</translation>
    </message>
    <message>
        <source>Multi-platform, fully compatible</source>
        <translation>Multi-platform, sepenuhnya kompatibel</translation>
    </message>
    <message>
        <source>New generation acceleration engine adapt to multi-platform network</source>
        <translation>Mesin akselerasi generasi baru beradaptasi dengan jaringan multi-platform</translation>
    </message>
    <message>
        <source>Finish Installation</source>
        <translation>Instalasi selesai</translation>
    </message>
    <message>
        <source>Try It Now</source>
        <translation>Gunakan segera</translation>
    </message>
    <message>
        <source>Installation Failed</source>
        <translation>Instalasi gagal</translation>
    </message>
    <message>
        <source>The files could not be copied to the installation folder.</source>
        <translation>Berkas tidak dapat disalin ke folder instalasi.</translation>
    </message>
    <message>
        <source>Choose Another Folder</source>
        <translation>Pilih folder lain</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tutup</translation>
    </message>
    <message>
        <source>Please enter a full folder path for the installation.</source>
        <translation>Masukkan jalur folder lengkap untuk instalasi.</translation>
    </message>
    <message>
        <source>This folder cannot hold the installation: it is a system or home folder.</source>
        <translation>Folder ini tidak dapat digunakan untuk instalasi: ini adalah folder sistem atau folder rumah.</translation>
    </message>
    <message>
        <source>Please choose a folder outside the folder this installer runs from.</source>
        <translation>Pilih folder di luar folder tempat penginstal ini dijalankan.</translation>
    </message>
    <message>
        <source>This folder is not empty and holds no earlier installation. Please choose an empty folder.</source>
        <translation>Folder ini tidak kosong dan tidak berisi instalasi sebelumnya. Pilih folder kosong.</translation>
    </message>
    <message>
        <source>The folder path may not contain = : % or control characters.</source>
        <translation>Jalur folder tidak boleh berisi = : % atau karakter kontrol.</translation>
    </message>
    <message>
        <source>This folder cannot be written to.</source>
        <translation>Folder ini tidak dapat ditulisi.</translation>
    </message>
    <message>
        <source>The menu and autostart entries cannot be written.</source>
        <translation>Entri menu dan mulai otomatis tidak dapat ditulis.</translation>
    </message>
    <message>
        <source>Not enough free space: %1 needed, %2 available.</source>
        <translation>Ruang kosong tidak cukup: perlu %1, tersedia %2.</translation>
    </message>
    <message>
        <source>Continue as administrator</source>
        <translation>Lanjutkan sebagai administrator</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Perkecil</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Bahasa</translation>
    </message>
    <message>
        <source>Please accept the license agreement to install.</source>
        <translation>Harap terima perjanjian lisensi untuk memasang.</translation>
    </message>
    <message>
        <source>The installation is not finished yet. Stop it?</source>
        <translation>Instalasi belum selesai. Hentikan?</translation>
    </message>
    <message>
        <source>Stopping leaves the computer as it was before.</source>
        <translation>Jika dihentikan, komputer tetap seperti sebelumnya.</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Menghentikan...</translation>
    </message>
    <message>
        <source>Keep installing</source>
        <translation>Lanjutkan instalasi</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Hentikan</translation>
    </message>
    <message>
        <source>The run scripts and the installation record could not be written.</source>
        <translation>Skrip jalankan dan catatan instalasi tidak dapat ditulis.</translation>
    </message>
    <message>
        <source>The new installation could not be moved into place.</source>
        <translation>Instalasi baru tidak dapat dipindahkan ke tempatnya.</translation>
    </message>
    <message>
        <source>The installation is in place, but its menu and autostart entries could not all be made.</source>
        <translation>Instalasi sudah terpasang, tetapi tidak semua entri menu dan mulai otomatis dapat dibuat.</translation>
    </message>
    <message>
        <source>Another account owns or can change this folder or a folder above it.</source>
        <translation>Folder ini atau folder di atasnya dimiliki atau dapat diubah oleh akun lain.</translation>
    </message>
    <message>
        <source>Install cannot restart as administrator from this folder: %1</source>
        <translation>Instalasi tidak dapat dimulai ulang sebagai administrator dari folder ini: %1</translation>
    </message>
    <message>
        <source>%1 MB of %2 MB</source>
        <translation>%1 MB dari %2 MB</translation>
    </message>
    <message>
        <source>Install is already running.</source>
        <translation>Install sudah berjalan.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>The folder name is too long.</source>
        <translation>Nama folder terlalu panjang.</translation>
    </message>
    <message>
        <source>This folder cannot hold the installation.</source>
        <translation>Folder ini tidak dapat digunakan untuk instalasi.</translation>
    </message>
    <message>
        <source>Another Install or Uninstall is working on this folder.</source>
        <translation>Install atau Uninstall lain sedang bekerja pada folder ini.</translation>
    </message>
    <message>
        <source>Time left: %1</source>
        <translation>Sisa waktu: %1</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Rincian</translation>
    </message>
    <message>
        <source>Installed in %1</source>
        <translation>Terpasang di %1</translation>
    </message>
</context>
</TS>
